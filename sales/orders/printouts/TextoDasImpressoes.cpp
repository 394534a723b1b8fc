/*
 * Small text helpers for the printed papers: fixed-width pieces, receipt tags, number, phone and
 * date formats, the names of the delivery kinds and word wrapping. The functions keep no state and
 * return new strings. Those that add tags first pass the text through livre, so that order data
 * cannot be read as a tag.
 */
#include "sales/orders/printouts/TextoDasImpressoes.h"

#include "core/util/Texts.h"
#include "devices/escpos/TVIVoPosPrinter.h"

namespace vx::sales::impressos {

QString centro(const QString &t, int n)
{
    return CentralizaTexto(t, n);
}

QString fit(const QString &t, int n)
{
    return fullFil(t, QStringLiteral(" "), n);
}

// Both positions count from 1 and are included: 2 to 4 of "ABCDE" is "BCD". An end past the text
// gives what is left, a start past it gives an empty string.
QString trecho(const QString &t, int a, int b)
{
    if (a < 1 || b < a || a > t.size())
        return {};
    return t.mid(a - 1, b - a + 1);
}

QString qtd2(Currency v)
{
    return quantidade(v.roundedHalfAwayFromZero(2), 2);
}

QString percentual(Currency v)
{
    return v.toString(2, false);
}

QString livre(const QString &t)
{
    return devices::EscaparTexto(t);
}

QString negrito(const QString &t)
{
    return QStringLiteral("<n>") + livre(t) + QStringLiteral("</N>");
}

QString italico(const QString &t)
{
    return QStringLiteral("<i>") + livre(t) + QStringLiteral("</i>");
}

QString condensadoNegrito(const QString &t)
{
    return QStringLiteral("<c><n>") + livre(t) + QStringLiteral("</N></c>");
}

QString condensadoItalico(const QString &t)
{
    return QStringLiteral("<c><n><i>") + livre(t) + QStringLiteral("</i></N></c>");
}

namespace {

// The mask's stars take the digits from the right; stars left over print 0.
QString mascarar(const QString &digitos, const QString &mascara)
{
    QString r = mascara;
    qsizetype d = digitos.size() - 1;
    for (qsizetype i = r.size() - 1; i >= 0; --i)
        if (r[i] == u'*')
            r[i] = d >= 0 ? digitos[d--] : u'0';
    return r;
}

} // namespace

QString fone(const QString &numero)
{
    QString todos;
    for (QChar c : numero)
        if (c.isDigit())
            todos += c;
    qsizetype i = 0;
    while (i < todos.size() && todos[i] == u'0')
        ++i;
    const bool comZero = i > 0;
    QString d = todos.mid(i);
    // Drops zeros between a two-digit country code and the area code: 55011912345678 becomes
    // 5511912345678 and prints +55(11)91234-5678.
    if (d.size() > 12) {
        qsizetype j = 2;
        while (j < d.size() && d[j] == u'0')
            ++j;
        d = d.left(2) + d.mid(j);
    }
    if (d.isEmpty())
        return {};
    switch (d.size()) {
    case 9: return mascarar(d, QStringLiteral("*****-****"));
    case 10:
        // A number typed as 08001234567 lost its zero above; the spare star of this mask puts it
        // back, giving 0800-123-4567. Without the leading zero the same digits print as
        // (80)0123-4567.
        if (comZero && d.mid(1, 2) == u"00")
            return mascarar(d, QStringLiteral("****-***-****"));
        return mascarar(d, QStringLiteral("(**)****-****"));
    case 11: return mascarar(d, QStringLiteral("(**)*****-****"));
    case 12: return mascarar(d, QStringLiteral("+**(**)****-****"));
    default:
        return d.size() < 9 ? mascarar(d, QStringLiteral("****-****"))
                            : mascarar(d.left(13), QStringLiteral("+**(**)*****-****"));
    }
}

// The words are also compared in code: printer choice and footer date depend on "IMEDIATA", so
// rewording one changes behaviour.
QString tipoDeEntrega(const QString &tpent)
{
    const QString t = tpent.trimmed().toUpper();
    if (t == u"D")
        return QStringLiteral("DELIVERY");
    if (t == u"I")
        return QStringLiteral("IMEDIATA");
    if (t == u"V")
        return QStringLiteral("VEM BUSCAR");
    if (t == u"E" || t == u"F")
        return QStringLiteral("ENTREGAR");
    if (t == u"J")
        return QStringLiteral("JA ENTREGUE");
    return {};
}

// `largura` must be at least 1, or the loop would never shorten the text. Blank lines inside the
// text are kept, those at either end removed.
QStringList quebrarTexto(const QString &texto, int largura)
{
    QStringList linhas;
    const QStringList paragrafos = QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString &p : paragrafos) {
        QString resto = p.trimmed();
        if (resto.isEmpty()) {
            linhas << QString();
            continue;
        }
        while (resto.size() > largura) {
            // The search starts at index `largura`, so a word ending exactly at the width still
            // fits: "AB CDE FG" at 6 gives "AB CDE" and "FG". A word with no space to break at is
            // cut at the width.
            qsizetype corte = resto.lastIndexOf(u' ', largura);
            if (corte <= 0)
                corte = largura;
            linhas << resto.left(corte).trimmed();
            resto = resto.mid(corte).trimmed();
        }
        if (!resto.isEmpty())
            linhas << resto;
    }
    while (!linhas.isEmpty() && linhas.first().isEmpty())
        linhas.removeFirst();
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

QString dataCurta(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString dataHoraCurta(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

QString dataHoraLonga(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

} // namespace vx::sales::impressos
