/*
 * Builds the body of the barcode key from a title's fields and works out its two check digits.
 * deCelula turns a bank's table cell into the rule that calcularDigitosDaChave follows.
 * montarCorpoDaChave has to check the body first, because the digit sums use digitValue()
 * unchecked and it is -1 for a non-digit. The functions share no changing state.
 */
#include "boleto/engine/ChaveAsbace.h"

#include "boleto/engine/Titulo.h"
#include "core/util/Error.h"

namespace vx::boleto {

namespace {

// The weight of the character at `i` (0-based) of a text of `n`
// characters, the cycle paired from the right (its first weight on the
// last character) or from the left (its first weight on the first one).
int peso(const QList<int> &ciclo, qsizetype i, qsizetype n, bool daEsquerda)
{
    const qsizetype k = daEsquerda ? i : n - 1 - i;
    return ciclo.at(k % ciclo.size());
}

int primeiroDigito(const QString &corpo, bool daEsquerda)
{
    static const QList<int> ciclo{2, 1};
    int soma = 0;
    for (qsizetype i = 0; i < corpo.size(); ++i) {
        int p = corpo.at(i).digitValue() * peso(ciclo, i, corpo.size(), daEsquerda);
        // 8 times 2 is 16 and counts 7, the same as adding 1 and 6.
        soma += p > 9 ? p - 9 : p;
    }
    return soma % 10 == 0 ? 0 : 10 - soma % 10;
}

int restoDoSegundo(const QString &texto, bool daEsquerda)
{
    static const QList<int> daDireita{2, 3, 4, 5, 6, 7};
    static const QList<int> daEsquerdaCiclo{7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
        soma += texto.at(i).digitValue() * peso(daEsquerda ? daEsquerdaCiclo : daDireita, i, texto.size(), daEsquerda);
    return soma % 11;
}

} // namespace

RegraDaChave RegraDaChave::deCelula(const QString &celula)
{
    RegraDaChave r;
    const QStringList partes = celula.split(u',', Qt::SkipEmptyParts);
    // An empty cell, or one with nothing but commas, gives the default rule with ativa false.
    if (partes.isEmpty())
        return r;
    if (partes.first().trimmed() != u"asbace")
        throw Error(QStringLiteral("A coluna chave da tabela de bancos só aceita \"asbace\" e suas opções; veio \"%1\".")
                        .arg(celula));
    r.ativa = true;
    // The options may come in any order; an unknown one is an error, so a misspelt option cannot
    // quietly leave the default weighing in force.
    for (qsizetype i = 1; i < partes.size(); ++i) {
        const QString p = partes.at(i).trimmed();
        if (p == u"esquerda")
            r.daEsquerda = true;
        else if (p == u"repete10")
            r.repeteNoDez = true;
        else if (p == u"modelo")
            r.paraModelos = true;
        else
            throw Error(QStringLiteral("Opção \"%1\" desconhecida na coluna chave da tabela de bancos.").arg(p));
    }
    return r;
}

DigitosDaChave calcularDigitosDaChave(const QString &corpo, const RegraDaChave &regra)
{
    DigitosDaChave d;
    d.d1 = primeiroDigito(corpo, regra.daEsquerda);
    int resto = restoDoSegundo(corpo + QString::number(d.d1), regra.daEsquerda);
    // A remainder of 1 would need the digit 10, so it alone leads to the raises below. repeteNoDez
    // does not count yet: a remainder of 10 here simply gives d2 = 1.
    if (resto != 1) {
        d.d2 = resto == 0 ? 0 : 11 - resto;
        return d;
    }
    // The first digit is raised until the second is no longer 1. Ten raises
    // bring the first digit back where it started, so no more are tried.
    while (d.elevacoes < 10) {
        d.d1 = (d.d1 + 1) % 10;
        ++d.elevacoes;
        // The sum includes d1, so it must be taken afresh after each raise. Weighing from the
        // right, d1 has weight 2: a raise from 4 to 5 turns the remainder 1 into 3 and d2 into 8,
        // while 9 to 0 takes 18 off and leaves 5, so d2 is 6.
        resto = restoDoSegundo(corpo + QString::number(d.d1), regra.daEsquerda);
        const bool repete = resto == 1 || (regra.repeteNoDez && resto == 10);
        if (!repete) {
            d.d2 = resto == 0 ? 0 : 11 - resto;
            return d;
        }
    }
    throw Error(QStringLiteral("A chave de %1 não tem dígitos que a verifiquem.").arg(corpo));
}

// The body is as long as the widths in `partes` add up to; that total is not checked here, so the
// caller's parts must make up the 23 digits.
QString montarCorpoDaChave(const QList<ParteDaChave> &partes, const Titulo &titulo, const QString &banco)
{
    QString corpo;
    for (const ParteDaChave &p : partes) {
        const QString valor = p.valor.trimmed();
        // QChar::isDigit() also accepts the digits of other scripts, hence the limit to ASCII.
        for (QChar c : valor)
            if (!c.isDigit() || c.unicode() > 127)
                throw Error(QStringLiteral("O campo %1 (\"%2\") do %3 deve ter só dígitos para a chave do código de "
                                           "barras do %4.")
                                .arg(p.campo, p.valor, titulo.identificacao(), banco));
        if (valor.size() > p.largura)
            throw Error(QStringLiteral("O campo %1 (\"%2\") do %3 passa dos %4 dígitos da chave do código de barras "
                                       "do %5.")
                            .arg(p.campo, p.valor, titulo.identificacao())
                            .arg(p.largura)
                            .arg(banco));
        if (valor.size() < p.largura && !p.completaComZeros)
            throw Error(QStringLiteral("O campo %1 (\"%2\") do %3 deve ter %4 dígitos para a chave do código de "
                                       "barras do %5.")
                            .arg(p.campo, p.valor, titulo.identificacao())
                            .arg(p.largura)
                            .arg(banco));
        // "123" in a width of 5 adds "00123"; an empty value that may be zero-filled becomes all
        // zeros.
        corpo += valor.rightJustified(p.largura, u'0');
    }
    return corpo;
}

QString chaveAgrupada(const QString &chave)
{
    QStringList grupos;
    for (qsizetype i = 0; i < 24 && i < chave.size(); i += 4)
        grupos.append(chave.mid(i, 4));
    if (chave.size() > 24)
        grupos.append(chave.mid(24));
    return grupos.join(u' ');
}

} // namespace vx::boleto
