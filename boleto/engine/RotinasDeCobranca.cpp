/*
 * Collection arithmetic as free functions: the due-date factor, the modulo 10 and 11 check digits,
 * fixed-width text and the typed line of a barcode. The check digits go through a fresh CalcDigito
 * on each call, after a test that the input holds digits only, so no state passes between calls.
 */
#include "boleto/engine/RotinasDeCobranca.h"

#include "boleto/engine/CalcDigito.h"
#include "core/util/Error.h"

#include <algorithm>

namespace vx::boleto {

namespace {

const QDate BaseDoFator(1997, 10, 7);

void exigirDigitos(const QString &numero)
{
    // Only ASCII 0 to 9 pass; an empty text passes as well.
    for (const QChar c : numero)
        if (c < u'0' || c > u'9')
            throw Error(QStringLiteral("\"%1\" não é um número: o dígito verificador só se calcula sobre algarismos.")
                            .arg(numero));
}

int restoModulo11(const QString &numero, int base)
{
    exigirDigitos(numero);
    CalcDigito calc;
    calc.CalculoPadrao();
    calc.MultiplicadorFinal = std::max(2, base);
    calc.Documento = numero;
    calc.Calcular();
    return calc.ModuloFinal;
}

// Expects upper case: accented small letters fall through to a blank, as does a question mark. One
// character gives one character, so the length holds.
QChar semAcento(QChar c)
{
    static const QString permitidos = QStringLiteral(" `~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>");
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || permitidos.contains(c))
        return c;
    const ushort u = c.unicode();
    if (u >= 192 && u <= 196)
        return u'A';
    if (u == 199)
        return u'C';
    if (u >= 200 && u <= 203)
        return u'E';
    if (u >= 204 && u <= 207)
        return u'I';
    if (u == 209)
        return u'N';
    if (u >= 210 && u <= 214)
        return u'O';
    if (u >= 217 && u <= 220)
        return u'U';
    return u' ';
}

QString campoDaLinha(const QString &digitos, int antesDoPonto)
{
    const QString comDigito = digitos + CalcModulo10(digitos);
    return comDigito.left(antesDoPonto) + u'.' + comDigito.mid(antesDoPonto);
}

} // namespace

QString CalcFatorVencimento(const QDate &data)
{
    // A date before the base has no factor of its own: 0, as for no date.
    const qint64 dias = std::max<qint64>(0, BaseDoFator.daysTo(data));
    // The factor keeps four digits by starting over at 1000: 9999 days give 9999, 10000 days give
    // 1000 + 9000 % 9000 = 1000.
    const qint64 fator = dias < 1000 ? dias : 1000 + (dias - 1000) % 9000;
    return QString::number(fator);
}

QString CalcModulo10(const QString &numero)
{
    exigirDigitos(numero);
    CalcDigito calc;
    calc.Formula = FormulaDigito::frModulo10;
    calc.MultiplicadorInicial = 2;
    calc.MultiplicadorFinal = 1;
    calc.Documento = numero;
    calc.Calcular();
    return QString::number(calc.DigitoFinal);
}

QString CalcModulo11(const QString &numero, int base, bool bruto)
{
    const int resto = restoModulo11(numero, base);
    if (bruto)
        return QString::number(resto);
    // Remainders 0 and 1 would give 11 and 10, which are no single digit, so both become 0;
    // remainder 2 gives 9.
    return QString::number(resto <= 1 ? 0 : 11 - resto);
}

QString Modulo11Bradesco(const QString &numero, int base, bool bruto)
{
    const int resto = restoModulo11(numero, base);
    if (bruto)
        return QString::number(resto);
    // Differs from CalcModulo11 at remainder 1, which gives "10" here: the result can have two
    // characters.
    return QString::number(resto == 0 ? 0 : 11 - resto);
}

QString Modulo11Hsbc(const QString &numero, int base, bool bruto)
{
    return CalcModulo11(numero, base, bruto);
}

QString FormatarCampoRemessa(const QString &texto, int largura, bool alinhadoAEsquerda, QChar preenchimento)
{
    const bool simples = (preenchimento >= u'0' && preenchimento <= u'9') || (preenchimento >= u'A' && preenchimento <= u'Z')
                         || (preenchimento >= u'a' && preenchimento <= u'z');
    const QChar fill = simples ? preenchimento : QChar(u' ');
    QString limpo = texto.toUpper().trimmed();
    for (QChar &c : limpo)
        c = semAcento(c);
    largura = std::max(0, largura);
    // Left alignment keeps the first characters and right alignment the last: "12345" in three
    // positions gives "123" or "345".
    QString campo = alinhadoAEsquerda ? limpo.left(largura).leftJustified(largura, fill)
                                      : limpo.right(largura).rightJustified(largura, fill);
    return campo.toUpper();
}

QString CalcLinhaDigitavel(const QString &codigoBarras)
{
    const QString &c = codigoBarras;
    // Needs the full 44 digits, as the length is not checked. The 25 digits from index 19 are
    // split 5, 10 and 10, the first part behind the four leading digits; each group gets its own
    // modulo 10 digit. Index 4 and the 14 digits after it follow unchanged, 47 digits in all.
    return campoDaLinha(c.mid(0, 4) + c.mid(19, 5), 5) + u' ' + campoDaLinha(c.mid(24, 10), 5) + u' '
           + campoDaLinha(c.mid(34, 10), 5) + u' ' + c.mid(4, 1) + u' ' + c.mid(5, 14);
}

} // namespace vx::boleto
