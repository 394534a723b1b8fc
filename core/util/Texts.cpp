/*
 * Pads, cuts, recases, strips and masks text for screens and fixed layouts. The functions take
 * their input by value or constant reference, return a new text or an answer, and keep no state
 * besides constant tables. The small helpers at the top work on ASCII alone, whereas functions
 * calling Qt's toUpper() and toLower() also change accented letters, so two that look alike can
 * differ on "É". FormataCEP() raises an error; the others answer unsuitable input with an empty,
 * unchanged or shortened text, or -1.
 */
#include "core/util/Texts.h"

#include "core/util/Error.h"

#include <cmath>

namespace vx {

namespace {

// QChar::isLetter() would also accept "é"; callers here rely on accented letters being left out.
bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}
bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

QChar asciiLower(QChar c) { return (c.unicode() >= u'A' && c.unicode() <= u'Z') ? QChar(c.unicode() + 32) : c; }
QChar asciiUpper(QChar c) { return (c.unicode() >= u'a' && c.unicode() <= u'z') ? QChar(c.unicode() - 32) : c; }

QString removeAll(const QString &text, QStringView characters)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!characters.contains(c))
            out += c;
    return out;
}

} // namespace

QString PreencheTexto(const QString &texto, const QString &preenchimento, const QString &lado, qint8 tamanho)
{
    const qsizetype d = qsizetype(tamanho) - texto.size();
    if (d < 0)
        return texto;
    // With "7", fill "0" and width 3, d is 2 and three zeros go in: "0007". A text exactly as wide
    // as asked still gets one fill.
    const QString fill = preenchimento.repeated(d + 1);
    return lado == u"R" ? texto + fill : fill + texto;
}

QString CompletaComEspacos(const QString &texto, int tamanho)
{
    if (texto.size() >= tamanho)
        return texto;
    return texto + QString(tamanho - texto.size(), u' ');
}

QString ZerosAEsquerda(const QString &texto, int tamanho)
{
    if (texto.size() >= tamanho)
        return texto;
    return QString(tamanho - texto.size(), u'0') + texto;
}

QString CentralizaTexto(const QString &texto, int largura)
{
    const QString t = texto.trimmed();
    // Both halves are rounded down separately, so the result can miss the width by one: "abc" in
    // 10 gets 5 - 1 = 4 blanks a side, 11 characters. A text too wide is trimmed but not cut.
    const qsizetype p = largura / 2 - t.size() / 2;
    if (p <= 0)
        return t;
    const QString pad(p, u' ');
    return pad + t + pad;
}

QString Espacos(double quantidade)
{
    // NaN and infinity are turned away here and huge values below, before the conversion to an
    // integer, which is undefined for them. 2.5 rounds to 3 and gives four blanks; 0 gives one.
    if (!std::isfinite(quantidade))
        return {};
    const double n = std::round(quantidade);
    if (n < 0 || n > 1e6)
        return {};
    return QString(qsizetype(n) + 1, u' ');
}

QString Replica(const QString &texto, int vezes)
{
    return vezes < 0 ? QString() : texto.repeated(vezes + 1);
}

QString Direita(const QString &texto, quint16 n)
{
    // The count is unsigned: a caller's -1 arrives as 65535 and returns the whole text up to that
    // length.
    return texto.right(n);
}

QString Esquerda(const QString &texto, quint16 n)
{
    return texto.left(n);
}

QString PrimeiraPalavra(const QString &texto)
{
    const qsizetype blank = texto.indexOf(u' ');
    // A text that starts with a blank gives an empty word.
    return blank < 0 ? texto : texto.left(blank);
}

int UltimoEspacoAte(const QString &texto, int n)
{
    if (n < 0 || texto.size() < n)
        return -1;
    // The index from 0 becomes a position from 1: "Rua das Flores" with n = 9 has its last blank
    // at index 7, so 8 is returned.
    const qsizetype at = texto.left(n).lastIndexOf(u' ');
    return at < 0 ? -1 : int(at) + 1;
}

int IndiceNaLista(const QString &texto, const QStringList &lista)
{
    const auto fold = [](const QString &s) {
        QString out = s;
        for (QChar &c : out)
            c = asciiLower(c);
        return out;
    };
    const QString wanted = fold(texto);
    // With duplicates the first entry wins; "É" and "é" count as different.
    for (int i = 0; i < lista.size(); ++i)
        if (fold(lista[i]) == wanted)
            return i;
    return -1;
}

QString FormataNome(const QString &texto)
{
    static const QStringList connecting = {QStringLiteral("de"), QStringLiteral("da"), QStringLiteral("do"),
                                           QStringLiteral("das"), QStringLiteral("dos"), QStringLiteral("e"),
                                           QStringLiteral("em"), QStringLiteral("para")};
    QString lowered = texto.trimmed();
    for (QChar &c : lowered)
        c = asciiLower(c);
    QStringList words = lowered.split(u' ');
    for (int i = 0; i < words.size(); ++i) {
        QString &w = words[i];
        // Splitting at single blanks leaves empty words where blanks repeat; they are skipped here
        // and restored by join(). A connecting word is capitalised when it comes first: "DE SOUZA
        // DA SILVA" gives "De Souza da Silva".
        if (w.isEmpty() || (i > 0 && connecting.contains(w)))
            continue;
        w[0] = asciiUpper(w[0]);
    }
    return words.join(u' ');
}

QString CapitalizaPalavras(const QString &texto)
{
    QStringList words = texto.split(u' ');
    for (QString &w : words)
        if (!w.isEmpty())
            w = w.left(1).toUpper() + w.mid(1).toLower();
    return words.join(u' ');
}

QString NomeProprio(const QString &texto)
{
    QString out = texto.toLower();
    for (qsizetype i = 0; i < out.size(); ++i)
        if (i == 0 || out[i - 1] == u' ')
            out[i] = out[i].toUpper();
    // The blanks on both sides keep the match to whole words inside the text, so a leading "Da"
    // stays capitalised.
    for (const char16_t *w : {u" da ", u" de ", u" do ", u" das ", u" dos ", u" e "}) {
        const QString word = QString::fromUtf16(w);
        out.replace(word, word, Qt::CaseInsensitive);
    }
    return out;
}

QString MaiusculasAZ(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        c = asciiUpper(c);
    return r;
}

QString SoNumeros(const QString &texto)
{
    QString out;
    for (QChar c : texto)
        if (isDigit(c))
            out += c;
    return out;
}

QString TiraPontuacao(const QString &texto)
{
    return removeAll(texto, u".-/");
}

QString RemoveLetras(const QString &texto)
{
    QString out;
    for (QChar c : texto)
        if (!isAsciiLetter(c) && c != u' ' && c != u'-' && c != u'.' && c != u'/')
            out += c;
    return out;
}

bool TemLetra(const QString &texto)
{
    for (QChar c : texto)
        if (isAsciiLetter(c))
            return true;
    return false;
}

QString RemoveChaves(const QString &texto)
{
    // Trimmed after the braces are gone, so blanks just inside them go too: "{ abc }" gives "abc".
    return removeAll(texto, u"{}").trimmed();
}

QString TrocaApostrofo(const QString &texto)
{
    QString out = texto;
    out.replace(u'\'', u' ');
    return out;
}

QString RemoveZerosAEsquerda(const QString &texto)
{
    qsizetype i = 0;
    // Nothing holds back the last zero: "0050" gives "50", but "000" gives an empty text.
    while (i < texto.size() && texto[i] == u'0')
        ++i;
    return texto.mid(i);
}

QString TiraEspacosIniciais(const QString &texto)
{
    // Works on both ends, and takes control characters as well as blanks; a no-break space stays,
    // which trimmed() would remove.
    qsizetype from = 0;
    qsizetype to = texto.size();
    while (from < to && texto[from].unicode() <= u' ')
        ++from;
    while (to > from && texto[to - 1].unicode() <= u' ')
        --to;
    return texto.mid(from, to - from);
}

QString RemoveAcentos(const QString &texto)
{
    // The two strings are paired by position and must keep equal length: a character found at i in
    // the first is replaced by the one at i in the second.
    static const QString from = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ&!");
    static const QString to = QStringLiteral("AAEOUAOAEIOUcUAAEOUAOAEIOUcUe ");
    QString out = texto;
    for (QChar &c : out) {
        const qsizetype i = from.indexOf(c);
        if (i >= 0)
            c = to[i];
    }
    return out;
}

QString AjustaTextoFixo(const QString &texto, int largura, bool alinhaEsquerda, QChar preenchimento)
{
    const QChar fill = (isAsciiLetter(preenchimento) || isDigit(preenchimento)) ? preenchimento : QChar(u' ');
    // Upper-casing comes first: the ranges below then need capitals only, and any change of length
    // happens before the width is measured.
    QString t = texto.toUpper().trimmed();
    static const QStringView kept = u"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>";
    for (QChar &c : t) {
        const char16_t u = c.unicode();
        if (u == u' ' || isDigit(c) || isAsciiLetter(c) || kept.contains(c))
            continue;
        if (u >= 0xC0 && u <= 0xC4)
            c = u'A';
        else if (u == 0xC7)
            c = u'C';
        else if (u >= 0xC8 && u <= 0xCB)
            c = u'E';
        else if (u >= 0xCC && u <= 0xCF)
            c = u'I';
        else if (u == 0xD1)
            c = u'N';
        else if (u >= 0xD2 && u <= 0xD6)
            c = u'O';
        else if (u >= 0xD9 && u <= 0xDC)
            c = u'U';
        else
            c = u' ';
    }
    // Without this floor a negative width would make left() and right() return the whole text.
    const int w = qMax(0, largura);
    QString out;
    if (alinhaEsquerda) {
        out = t.left(w);
        if (t.size() < w)
            out += QString(w - t.size(), fill);
    } else {
        if (t.size() < w)
            out = QString(w - t.size(), fill);
        // Right alignment keeps the end of a long text: "ABCDEF" in 4 gives "CDEF", where left
        // alignment gives "ABCD".
        out += t.right(w);
    }
    // The text is in capitals already; this raises a fill letter given in lower case.
    return out.toUpper();
}

QString FormataCEP(qint64 cep)
{
    // 1310100 becomes "01310100" and then "01310-100". A negative number has nine characters with
    // its sign, so the length check rejects it.
    const QString text = cep < 0 ? u'-' + QString::number(-cep).rightJustified(8, u'0')
                                 : QString::number(cep).rightJustified(8, u'0');
    if (text.size() != 8)
        throw Error(QStringLiteral("O valor %1 não é um CEP válido.").arg(cep));
    return text.left(5) + u'-' + text.right(3);
}

QString FormataTelefone(const QString &telefone)
{
    const QString t = removeAll(telefone, u"-()");
    // The count of characters left decides the format. From 11 on, the first eleven are used and
    // the rest dropped; fewer than 8 give an empty text.
    const qsizetype n = t.size();
    if (n == 8)
        return t.left(4) + u'-' + t.right(4);
    if (n == 9)
        return t.left(5) + u'-' + t.right(4);
    if (n >= 11)
        return u'(' + t.mid(0, 2) + u')' + t.mid(2, 5) + u'-' + t.mid(7, 4);
    if (n == 10) {
        // A mobile number written without its ninth digit gets it back; mobile
        // numbers are told by the first digit of the local number.
        const bool mobile = t[2] == u'8' || t[2] == u'9';
        return u'(' + t.mid(0, 2) + u')' + (mobile ? QStringLiteral("9") : QString()) + t.mid(2, 4) + u'-'
             + t.mid(6, 4);
    }
    return {};
}

QString PreencheMascara(const QString &texto, const QString &mascara)
{
    QString r;
    qsizetype i = 0;
    for (const QChar c : mascara) {
        // Checked before literals too, so the mask's tail is not added once the text is used up:
        // "92" into "(**)" gives "(92".
        if (i >= texto.size())
            break;
        if (c == u'*')
            r += texto.at(i++);
        else
            r += c;
    }
    return r;
}

QString fullFil(const QString &s1, const QString &chr, int tm)
{
    if (tm <= 0)
        return {};
    QString r = s1.left(tm);
    // Counts missing characters, not the length of chr: "x" filled with "ab" to 3 runs twice and
    // gives "xabab".
    for (qsizetype faltam = tm - r.size(); faltam > 0; --faltam)
        r += chr;
    return r;
}

} // namespace vx
