#pragma once
// UIType: the layer a panel is anchored under. None places it on the UI root itself.
enum class UIType { Normal = 0, Fixed = 1, PopUp = 2, None = 3 };
