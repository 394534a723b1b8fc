#pragma once

#include "core/util/QtForward.h"

namespace vx::shell {

class IContextoDoMenu;

// TF_Menu.carregaicone for the screens of every area: the theme's logo
// (`LogoImage`) into `Image`. A logo not there yet is asked of the maker's
// picture address in the background; the image stays empty until a later
// showing finds the file. Never raises.
void carregaicone(QLabel *Image, IContextoDoMenu &contexto);

} // namespace vx::shell
