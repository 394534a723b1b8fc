/*
 * Finds customers by a typed telephone and lays out text while it is being typed. The search
 * reduces the text to digits, derives the forms the number may be stored in and queries T_CLI with
 * them, first within the area code if one was typed. The masks use no database: each goes by the
 * text's length and re-lays its digits through AplicarMascara.
 */
#include "registers/customers/ConsultaPorTelefone.h"

#include "core/db/Session.h"
#include "core/util/TextFold.h"

#include <QSqlQuery>

namespace vx::registers {

namespace {

QList<int> codigos(QSqlQuery &q)
{
    QList<int> out;
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

} // namespace

// The digit count alone decides: "44999998888" has 11, so the area code is "44" and the candidates
// are "999998888" and "99998888".
NumerosCandidatos MontarNumerosCandidatos(const QString &texto)
{
    const QString d = TextFold::digitsOnly(texto);
    NumerosCandidatos c;
    const auto mais = [&c](const QString &n) {
        if (!n.isEmpty() && !c.numeros.contains(n))
            c.numeros << n;
    };
    switch (d.size()) {
    case 8:
        mais(d);
        mais(u'9' + d);
        break;
    case 9:
        mais(d);
        mais(d.right(8));
        break;
    case 10:
        c.ddd = d.left(2);
        mais(d.mid(2));
        mais(u'9' + d.mid(2));
        break;
    case 11:
        c.ddd = d.left(2);
        mais(d.mid(2));
        mais(d.right(8));
        break;
    default:
        mais(d);
    }
    return c;
}

QList<int> ClientesPorTelefone(Session &s, const QString &telefone)
{
    const NumerosCandidatos c = MontarNumerosCandidatos(telefone);
    // Text without digits gives no candidate; returning here also keeps an empty `IN ()` out of
    // the SQL.
    if (c.numeros.isEmpty())
        return {};
    QVariantList valores;
    QStringList marcas;
    for (const QString &n : c.numeros) {
        valores << n;
        marcas << QStringLiteral("?");
    }
    const QString em = marcas.join(QStringLiteral(", "));
    if (!c.ddd.isEmpty()) {
        // The area code's placeholder comes before those of the list, so its value is bound first.
        QSqlQuery q = s.exec(QStringLiteral("SELECT DISTINCT CDCLI FROM T_CLI WHERE TRIM(DDDCLI) = ? AND TRIM(FONECLI) "
                                            "IN (%1) ORDER BY CDCLI")
                                 .arg(em),
                             QVariantList{c.ddd} + valores);
        const QList<int> achados = codigos(q);
        if (!achados.isEmpty())
            return achados;
    }
    QSqlQuery q = s.exec(
        QStringLiteral("SELECT DISTINCT CDCLI FROM T_CLI WHERE TRIM(FONECLI) IN (%1) ORDER BY CDCLI").arg(em), valores);
    return codigos(q);
}

QString AplicarMascara(const QString &texto, const QString &mascara)
{
    const QString d = TextFold::digitsOnly(texto);
    QString out;
    qsizetype i = 0;
    for (const QChar m : mascara) {
        // Stopping before the next separator lets it be deleted: in the CEP mask "12345-" goes
        // back to "12345".
        if (i >= d.size())
            break;
        if (m == u'*')
            out += d.at(i++);
        else
            out += m;
    }
    return out;
}

QString MascaraDoTelefone(const QString &texto)
{
    QString t = texto;
    if (t.size() > 2 && t.size() < 14)
        t = AplicarMascara(t, QStringLiteral("(**)****-****"));
    // The mask above gives at most 13 characters, so this one takes only text that arrived with 14
    // or more: "(44)9999-88887" becomes "(44)99998-8887".
    if (t.size() >= 14)
        t = AplicarMascara(t, QStringLiteral("(**)*****-****"));
    return t;
}

QString MascaraDoCpfOuCnpj(const QString &texto)
{
    if (texto.size() >= 3 && texto.size() <= 13)
        return AplicarMascara(texto, QStringLiteral("***.***.***-**"));
    // Exactly 14 characters, the length of a whole masked CPF, stay as they are; one more moves
    // the digits to the CNPJ mask.
    if (texto.size() > 14)
        return AplicarMascara(texto, QStringLiteral("**.***.***/****-**"));
    return texto;
}

QString MascaraDoCepComHifen(const QString &texto)
{
    return texto.size() > 5 ? AplicarMascara(texto, QStringLiteral("*****-***")) : texto;
}

QString MascaraDoAniversario(const QString &texto)
{
    return texto.size() > 1 ? AplicarMascara(texto, QStringLiteral("**/**")) : texto;
}

} // namespace vx::registers
