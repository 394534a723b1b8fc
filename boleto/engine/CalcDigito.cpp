/*
 * Computes weighted-sum check digits over Documento from the public settings and leaves the
 * outcome in SomaDigitos, ModuloFinal and DigitoFinal. Calcular changes no setting, so weights and
 * formula carry over to the next call until CalculoPadrao or the caller sets them again.
 */
#include "boleto/engine/CalcDigito.h"

namespace vx::boleto {

void CalcDigito::CalculoPadrao()
{
    MultiplicadorInicial = 2;
    MultiplicadorFinal = 9;
    MultiplicadorAtual = 0;
    Formula = FormulaDigito::frModulo11;
}

void CalcDigito::Calcular()
{
    const bool descendo = MultiplicadorFinal < MultiplicadorInicial;
    const int menor = descendo ? MultiplicadorFinal : MultiplicadorInicial;
    const int maior = descendo ? MultiplicadorInicial : MultiplicadorFinal;
    // MultiplicadorAtual weighs the last character when it lies within the range; 0 lies outside 2
    // to 9, so the cycle then starts at MultiplicadorInicial.
    int peso = (MultiplicadorAtual >= menor && MultiplicadorAtual <= maior) ? MultiplicadorAtual : MultiplicadorInicial;
    int soma = 0;
    for (qsizetype i = Documento.size() - 1; i >= 0; --i) {
        const int digito = Documento.at(i).isDigit() ? Documento.at(i).digitValue() : 0;
        int produto = digito * peso;
        if (Formula == FormulaDigito::frModulo10 && produto > 9)
            produto = produto / 10 + produto % 10;
        soma += produto;
        peso += descendo ? -1 : 1;
        if (descendo ? peso < MultiplicadorFinal : peso > MultiplicadorFinal)
            peso = MultiplicadorInicial;
    }
    SomaDigitos = soma;
    switch (Formula) {
    case FormulaDigito::frModulo11:
        ModuloFinal = soma % 11;
        // A sum of 24 leaves 2 and gives 9; remainders 0 and 1 would give 11 and 10, so both give
        // 0.
        DigitoFinal = ModuloFinal > 1 ? 11 - ModuloFinal : 0;
        break;
    case FormulaDigito::frModulo10PIS:
        ModuloFinal = soma % 11;
        DigitoFinal = 11 - ModuloFinal;
        if (DigitoFinal > 9)
            DigitoFinal = 0;
        break;
    case FormulaDigito::frModulo10:
        ModuloFinal = soma % 10;
        DigitoFinal = 10 - ModuloFinal;
        if (DigitoFinal > 9)
            DigitoFinal = 0;
        break;
    }
}

} // namespace vx::boleto
