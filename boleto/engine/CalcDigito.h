#pragma once

#include <QString>

namespace vx::boleto {

enum class FormulaDigito { frModulo11, frModulo10PIS, frModulo10 };

// The modulus calculator every bank configures for its own digits. It keeps
// its setting between calls, so each operation sets what it needs first.
class CalcDigito
{
public:
    QString Documento;
    int MultiplicadorInicial = 2;
    int MultiplicadorFinal = 9;
    int MultiplicadorAtual = 0;
    FormulaDigito Formula = FormulaDigito::frModulo11;

    int SomaDigitos = 0;
    int ModuloFinal = 0;
    int DigitoFinal = 0;

    // Weights 2 to 9 from the right, modulus 11.
    void CalculoPadrao();
    // Digits are taken from the right; a weight running from the initial to
    // the final one (downwards when the final is the smaller) then starts
    // again. A character that is not a digit counts as 0.
    void Calcular();
};

} // namespace vx::boleto
