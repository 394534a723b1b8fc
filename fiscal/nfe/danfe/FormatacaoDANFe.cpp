/*
 * Turns amounts, document numbers, postal codes, telephones and dates into the text that is
 * printed. Decimal values are first written with a point, then cut into whole and fraction,
 * grouped and joined with a comma, the sign being set aside until the end. CNPJ, CPF and the
 * longer telephone numbers go through aplicarMascara, whose callers first make sure of the digit
 * count. The functions share no state and can be called in any order.
 */
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"

#include "core/util/TextFold.h"

#include <algorithm>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

// "1234567" → "1.234.567".
QString agrupar(QStringView inteiro)
{
    QString out;
    out.reserve(inteiro.size() + inteiro.size() / 3 + 4);
    const qsizetype n = inteiro.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Counts from the right: with seven digits a point goes before indexes 1 and 4. The test
        // on i keeps a six-digit number from starting with a point. The input must carry no sign,
        // which would be counted as a digit.
        if (i > 0 && (n - i) % 3 == 0)
            out += u'.';
        out += inteiro[i];
    }
    return out;
}

// A negative value that rounds to zero prints without its sign.
bool naoZero(const QString &texto)
{
    // Looks for a digit from 1 to 9, so zeros, points and commas do not count: "0,00" is zero,
    // "0,01" is not.
    return std::any_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

QString aplicarMascara(const QString &digitos, QStringView mascara)
{
    // Each asterisk takes the next character, so the text needs at least as many characters as the
    // mask has asterisks; surplus ones would be left out.
    QString out;
    qsizetype d = 0;
    for (QChar c : mascara)
        out += c == u'*' ? digitos.at(d++) : c;
    return out;
}

} // namespace

QString FormatarMoeda(vx::Currency valor)
{
    return valor.toString(2);
}

QString FormatarNumero(const vx::dfe::Decimal &valor, int casas)
{
    // The mask ",0.00…" of `casas` places, written straight: every amount
    // of an item's row comes through here.
    casas = std::clamp(casas, 0, vx::dfe::Decimal::Places);
    const QString texto = valor.toString(casas);
    QStringView v(texto);
    const bool negativo = v.startsWith(u'-');
    if (negativo)
        v = v.mid(1);
    // With zero places there is no point: the whole text is the integer part and no comma is
    // written.
    const qsizetype ponto = v.indexOf(u'.');
    const QStringView inteira = ponto < 0 ? v : v.left(ponto);
    const QStringView fracao = ponto < 0 ? QStringView() : v.mid(ponto + 1);
    QString out = agrupar(inteira);
    if (!fracao.isEmpty()) {
        out += u',';
        out += fracao;
    }
    return negativo && naoZero(out) ? u'-' + out : out;
}

QString FormatarNumero(vx::Currency valor, int casas)
{
    return FormatarNumero(vx::dfe::Decimal::fromCurrency(valor), casas);
}

QString FormatarComMascara(const vx::dfe::Decimal &valor, const QString &mascara)
{
    const qsizetype ponto = mascara.indexOf(u'.');
    const QString inteira = ponto < 0 ? mascara : mascara.left(ponto);
    const QString decimal = ponto < 0 ? QString() : mascara.mid(ponto + 1);
    // For "0.00##" this gives 2 and 4: the value is rounded to four places, then trailing zeros go
    // until two remain. So 1.5 passes through "1.5000" to "1,50", and 1.2345 keeps all four.
    const int minimo = int(decimal.count(u'0'));
    const int maximo = minimo + int(decimal.count(u'#'));
    QString texto = valor.toString(maximo);
    const bool negativo = texto.startsWith(u'-');
    if (negativo)
        texto.remove(0, 1);
    const qsizetype p = texto.indexOf(u'.');
    QString parteInteira = p < 0 ? texto : texto.left(p);
    QString fracao = p < 0 ? QString() : texto.mid(p + 1);
    while (fracao.size() > minimo && fracao.endsWith(u'0'))
        fracao.chop(1);
    const int digitosMinimos = int(inteira.count(u'0'));
    // A mask without "0" before the point drops a lone zero: 0.5 under "#.##" prints ",5".
    if (parteInteira == u"0" && digitosMinimos == 0)
        parteInteira.clear();
    // Padding comes before grouping so that the added zeros are grouped too: 7 under "0,000"
    // becomes "0007", then "0.007".
    parteInteira = parteInteira.rightJustified(digitosMinimos, u'0');
    QString out = inteira.contains(u',') ? agrupar(parteInteira) : parteInteira;
    if (!fracao.isEmpty())
        out += u',' + fracao;
    return negativo && naoZero(out) ? u'-' + out : out;
}

QString FormatarCNPJouCPF(const QString &documento)
{
    QString s;
    for (QChar c : documento)
        if (c.isLetterOrNumber())
            s += c;
    if (s.size() == 11)
        return aplicarMascara(s, u"***.***.***-**");
    if (s.size() == 14)
        return aplicarMascara(s, u"**.***.***/****-**");
    // Returns the text as received, with its own punctuation, not the filtered copy.
    return documento;
}

QString FormatarCNPJ(const QString &documento)
{
    QString s;
    for (QChar c : documento)
        if (c.isLetterOrNumber())
            s += c;
    // Must precede the padding, which does not shorten: a longer text would lose its end in the
    // mask.
    if (s.size() > 14)
        return documento;
    return aplicarMascara(s.rightJustified(14, u'0'), u"**.***.***/****-**");
}

QString FormatarCEP(int cep)
{
    QString d = QString::number(std::abs(cep));
    // 1310 becomes "01310", then "01310000", and prints 01310-000; 1310100 has seven digits, gets
    // its zero on the left and prints 01310-100.
    if (d.size() < 5)
        d = d.rightJustified(5, u'0');
    if (d.size() == 5)
        d = d.leftJustified(8, u'0');
    else
        d = d.rightJustified(8, u'0');
    return d.left(5) + u'-' + d.mid(5);
}

QString FormatarFone(const QString &fone)
{
    const QString todos = vx::TextFold::digitsOnly(fone);
    qsizetype inicio = 0;
    while (inicio < todos.size() && todos[inicio] == u'0')
        ++inicio;
    // Remembered because the zeros are cut off next, and the 0800 case below needs to know they
    // were there.
    const bool comZero = inicio > 0;
    const QString d = todos.mid(inicio);
    const qsizetype n = d.size();
    if (n == 0)
        return {};
    if (n <= 8)
        return n > 4 ? d.left(n - 4) + u'-' + d.right(4) : d;
    switch (n) {
    case 9: return aplicarMascara(d, u"*****-****");
    case 10:
        // 08001234567 arrives here as 8001234567 and prints 0800-123-4567. Without the leading
        // zero the same digits are read as area code and number.
        if (comZero && d.mid(1, 2) == u"00")
            return u'0' + aplicarMascara(d, u"***-***-****");
        return aplicarMascara(d, u"(**)****-****");
    case 11: return aplicarMascara(d, u"(**)*****-****");
    case 12: return aplicarMascara(d, u"+**(**)****-****");
    default: return aplicarMascara(d.left(13), u"+**(**)*****-****");
    }
}

QString FormatarData(const QDateTime &data)
{
    return data.isValid() ? data.toString(u"dd/MM/yyyy"_s) : QString();
}

QString FormatarDataHora(const QDateTime &data)
{
    return data.isValid() ? data.toString(u"dd/MM/yyyy hh:mm:ss"_s) : QString();
}

QString FormatarNumeroNF(int numero, bool formatar)
{
    if (!formatar)
        return QString::number(numero);
    // Padding to nine guarantees the six digits cut from the right: 1234 prints 000.001.234. A
    // tenth digit widens the first group.
    const QString d = QString::number(numero).rightJustified(9, u'0');
    return d.left(d.size() - 6) + u'.' + d.mid(d.size() - 6, 3) + u'.' + d.right(3);
}

} // namespace vx::nfe
