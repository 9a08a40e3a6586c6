#pragma once
// The form of the large-cash progress pop-up: collect, or withdraw (which never pays out; its
// caller answers with a toast).
enum class LargeHbType { Nomal = 0, Weichat = 1 };
