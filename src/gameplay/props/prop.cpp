#include "gameplay/props/prop.h"

#include "gameplay/level/not_built.h"

namespace wex {

void Prop::OnClick() { notBuiltYet("Prop.OnClick (props firing)"); }

}  // namespace wex
