#pragma once

#include "core/util/Currency.h"

#include <QString>

namespace vx::shell {

class IContextoDoMenu;

// What a screen hands the receipt form ("Tf_Recibo" of the registry) that it
// opens: a new receipt with these values, the amount already taken as typed.
struct DadosDoNovoRecibo
{
    QString decli;
    QString ref1, ref2;
    QString cnpjcpf;
    Currency valor;
    bool duasVias = false;  // the form's "two copies" box
};

// The receipt form implements it; the opener (NovoReciboPreenchido of
// core/shell/forms/ReciboPreenchido.h) finds it on the screen the registry
// made and never includes the receipt form's area.
class IPreenchimentoDoRecibo
{
public:
    virtual ~IPreenchimentoDoRecibo() = default;
    virtual void NovoRecibo(const DadosDoNovoRecibo &dados) = 0;
};

// The receipt form's caption in the menu.
QString CaptionDoRecibo();

} // namespace vx::shell
