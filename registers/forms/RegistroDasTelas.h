#pragma once

#include "core/shell/RegistroDeTelas.h"

namespace vx::registers {

// Registers `Tela`, built from the menu's context and its owner, under the
// class name the menu opens it by.
template<typename Tela>
void registrar(shell::RegistroDeTelas &registry, const char *classe)
{
    registry.registrar(QString::fromLatin1(classe), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tela(c, dono);
    });
}

} // namespace vx::registers
