/*
 * Reads and saves a customer in the short form used for phone orders, together with one
 * social-network record. GravarClienteRapido works on a copy of its input: it checks and tidies
 * the values, builds one column list, writes T_CLI and then T_REDESOCCLI in a single transaction,
 * and returns what LerClienteRapido finds afterwards. The walk-in consumer leaves before the
 * transaction opens, with the tidied values but nothing stored.
 */
#include "registers/customers/CadastroPorTelefone.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"

#include <QSqlQuery>

namespace vx::registers {

namespace {

QString t(const QSqlQuery &q, int i)
{
    return q.value(i).toString().trimmed();
}

// Moments are bound as text down to the second, so fractions of a second are dropped.
QVariant momento(const QDateTime &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

// The customer is sought by code alone, with no company in the condition. When there is no row the
// record keeps its defaults, so callers test CDCLI for 0.
ClienteRapido LerClienteRapido(Session &s, int cdcli)
{
    ClienteRapido c;
    QSqlQuery q = s.exec(QStringLiteral("SELECT CDCLI, CDEMP, DECLI, TIPOCLI, CNPJ_CPFCLI, INSC_RGCLI, DDDCLI, FONECLI, "
                                        "CEPCLI, ESTCLI, CIDCLI, BAICLI, ENDCLI, NUMCLI, COMPCLI, EMAILCLI, PREFCLI, "
                                        "OBSCLI1, UFEMISRG_IE, ORGAOEMISRG FROM T_CLI WHERE CDCLI = ?"),
                         {cdcli});
    if (!q.next())
        return c;
    c.CDCLI = q.value(0).toInt();
    c.CDEMP = q.value(1).toInt();
    c.DECLI = t(q, 2);
    // Blank columns get the defaults of a private person here: type "F" and, below, the
    // registration "ISENTO". They reach the table only if the record is saved later.
    c.TIPOCLI = t(q, 3).isEmpty() ? QStringLiteral("F") : t(q, 3);
    c.CNPJ_CPFCLI = t(q, 4);
    c.INSC_RGCLI = t(q, 5).isEmpty() ? QStringLiteral("ISENTO") : t(q, 5);
    c.DDDCLI = t(q, 6);
    c.FONECLI = t(q, 7);
    c.CEPCLI = t(q, 8);
    c.ESTCLI = t(q, 9);
    c.CIDCLI = t(q, 10);
    c.BAICLI = t(q, 11);
    c.ENDCLI = t(q, 12);
    c.NUMCLI = t(q, 13);
    c.COMPCLI = t(q, 14);
    c.EMAILCLI = t(q, 15);
    // OBSCLI1 is used only when PREFCLI is blank; the two are never joined.
    c.observacao = t(q, 16).isEmpty() ? t(q, 17) : t(q, 16);
    c.UFEMISRG_IE = t(q, 18);
    c.ORGAOEMISRG = t(q, 19);
    q.finish();
    // The customer's own record, by its code: a namesake's is not his.
    QSqlQuery r = s.exec(QStringLiteral("SELECT AUTOCOD, INSTAGRAM, FACEBOOK, DIA, MES FROM T_REDESOCCLI WHERE CDCLI = ? "
                                        "ORDER BY AUTOCOD DESC LIMIT 1"),
                         {cdcli});
    // The highest AUTOCOD wins, which is the same row GravarClienteRapido updates through
    // MAX(AUTOCOD), so what was shown is what gets changed. With no row, autocodRedes stays 0.
    if (r.next()) {
        c.autocodRedes = r.value(0).toInt();
        c.INSTAGRAM = t(r, 1);
        c.FACEBOOK = t(r, 2);
        c.DIA = r.value(3).toInt();
        c.MES = r.value(4).toInt();
    }
    return c;
}

ClienteRapido GravarClienteRapido(Session &s, const ClienteRapido &entrada, bool inserindo,
                                  const QString &telefoneDigitado, const AutorDoCadastro &autor)
{
    ClienteRapido c = entrada;
    // The test for a code above 0 matters when CODCONS is unset: both codes would be 0, and a
    // record without a code would pass for the consumer.
    const bool consumidor = !inserindo && c.CDCLI == autor.CODCONS && c.CDCLI > 0;
    // The consumer is the one case that may go on without a telephone.
    if (telefoneDigitado.trimmed().isEmpty() && !consumidor)
        throw Error(QStringLiteral("Informe o telefone!"));
    // Cut to 60 after the change to capitals, since that can lengthen a text: "ß" becomes "SS".
    c.DECLI = c.DECLI.trimmed().toUpper().left(60);
    c.ENDCLI = c.ENDCLI.trimmed();
    c.BAICLI = c.BAICLI.trimmed();
    if (c.DECLI.isEmpty() || c.ENDCLI.isEmpty() || c.BAICLI.isEmpty())
        throw Error(QStringLiteral("Os campos NOME, ENDEREÇO, BAIRRO, CIDADE, UF, CEP, DDD E TELEFONE são obrigatórios"));
    const QString fone = TextFold::digitsOnly(telefoneDigitado);
    // From 10 digits on, the first two are the area code: "(11) 5555-0100" gives DDDCLI "11" and
    // FONECLI "55550100". With fewer digits the area code and number that came in with the record
    // stay as they were.
    if (fone.size() >= 10) {
        c.DDDCLI = fone.left(2);
        c.FONECLI = fone.mid(2);
    }
    c.CNPJ_CPFCLI = TextFold::digitsOnly(c.CNPJ_CPFCLI);
    // A document whose first eleven digits are all zeros is a filler and is stored as empty. This
    // covers a zeroed CPF and also a zeroed CNPJ of 14 digits.
    if (c.CNPJ_CPFCLI.left(11) == QStringLiteral("00000000000"))
        c.CNPJ_CPFCLI.clear();
    // An issuing state left empty is taken from the address, and the issuing body follows the type
    // of customer: "SEFAZ" for "J", "SSP" for the rest.
    if (c.UFEMISRG_IE.isEmpty())
        c.UFEMISRG_IE = c.ESTCLI;
    if (c.ORGAOEMISRG.isEmpty())
        c.ORGAOEMISRG = c.TIPOCLI == u"J" ? QStringLiteral("SEFAZ") : QStringLiteral("SSP");
    // The list below has no column for a delivery number, so street and number go into ENDENT
    // together: "RUA A" and "10" give "RUA A, 10". The delivery columns are rewritten from the
    // main address at each save.
    const QString entrega = c.ENDCLI.isEmpty() ? QString() : c.ENDCLI + QStringLiteral(", ") + c.NUMCLI.trimmed();
    // The columns the dialog edits, in one list for both the insert and the update.
    const QList<QPair<QString, QVariant>> colunas{
        {QStringLiteral("DECLI"), c.DECLI},
        {QStringLiteral("FANTCLI"), c.DECLI},
        {QStringLiteral("TIPOCLI"), c.TIPOCLI.trimmed()},
        {QStringLiteral("UFEMISRG_IE"), c.UFEMISRG_IE},
        {QStringLiteral("ORGAOEMISRG"), c.ORGAOEMISRG},
        {QStringLiteral("OBSCLI3"), c.observacao},
        {QStringLiteral("ENDCLI"), c.ENDCLI},
        {QStringLiteral("NUMCLI"), c.NUMCLI.trimmed()},
        {QStringLiteral("BAICLI"), c.BAICLI},
        {QStringLiteral("CEPCLI"), c.CEPCLI.trimmed()},
        {QStringLiteral("CIDCLI"), c.CIDCLI.trimmed()},
        {QStringLiteral("ESTCLI"), c.ESTCLI.trimmed()},
        {QStringLiteral("COMPCLI"), c.COMPCLI.trimmed()},
        {QStringLiteral("EMAILCLI"), c.EMAILCLI.trimmed()},
        {QStringLiteral("DDDCLI"), c.DDDCLI},
        {QStringLiteral("FONECLI"), c.FONECLI},
        {QStringLiteral("ENDENT"), entrega},
        {QStringLiteral("BAIENT"), c.BAICLI},
        {QStringLiteral("CEPENT"), c.CEPCLI.trimmed()},
        {QStringLiteral("CIDENT"), c.CIDCLI.trimmed()},
        {QStringLiteral("ESTENT"), c.ESTCLI.trimmed()},
        {QStringLiteral("COMENT"), c.COMPCLI.trimmed()},
        {QStringLiteral("CNPJ_CPFCLI"), c.CNPJ_CPFCLI},
        {QStringLiteral("INSC_RGCLI"), c.INSC_RGCLI.trimmed()},
        {QStringLiteral("UPDATEDAT"), momento(autor.agora)},
        {QStringLiteral("ATIVOCLI"), QStringLiteral("S")},
    };
    // The walk-in consumer's row is shared by every terminal: a caller served
    // as the consumer goes back to the order in memory, and nothing of his
    // is written (neither the register nor its social networks).
    if (consumidor)
        return c;
    Transaction tx(s);
    // Names, marks and values grow side by side from the column list, so the n-th mark always
    // belongs to the n-th name. The names are fixed texts joined into the SQL; the values are only
    // ever bound.
    if (inserindo) {
        QStringList nomes, marcas;
        QVariantList valores;
        for (const auto &[n, v] : colunas) {
            nomes << n;
            marcas << QStringLiteral("?");
            valores << v;
        }
        // Registration and creation are stamped with midnight of the day, while UPDATEDAT keeps
        // the full time.
        const QDateTime hoje(autor.agora.date(), QTime(0, 0));
        // These six columns are set on insert only, so an update leaves the registration day and
        // its author alone. A seventh would need its value in the list below and a higher count in
        // the loop that adds the marks.
        nomes << QStringLiteral("CDEMP") << QStringLiteral("DATACADCLI") << QStringLiteral("CREATEDAT")
              << QStringLiteral("USUCADCLI") << QStringLiteral("HOSTNAME") << QStringLiteral("IP");
        valores << 1 << momento(hoje) << momento(hoje) << autor.usuario << autor.computador.left(60) << autor.ip;
        for (int i = 0; i < 6; ++i)
            marcas << QStringLiteral("?");
        const QVariant codigo = s.scalar(QStringLiteral("INSERT INTO T_CLI (%1) VALUES (%2) RETURNING CDCLI")
                                             .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                                         valores);
        c.CDCLI = codigo.toInt();
        // Thrown before the commit and before the social-network record, which needs this code.
        if (c.CDCLI <= 0)
            throw Error(QStringLiteral("Erro ao salvar: o cliente não foi gravado."));
    } else if (!consumidor) {
        QStringList sets;
        QVariantList valores;
        for (const auto &[n, v] : colunas) {
            sets << n + QStringLiteral(" = ?");
            valores << v;
        }
        // The code goes last, to match the mark in the WHERE after those of the SET list.
        valores << c.CDCLI;
        s.command(QStringLiteral("UPDATE T_CLI SET %1 WHERE CDCLI = ?").arg(sets.join(QStringLiteral(", "))), valores);
    }
    const QDateTime hoje(autor.agora.date(), QTime(0, 0));
    // MAX over no rows is NULL and reads as 0, which selects the insert. For a new customer the
    // code is the one just returned by the INSERT above.
    const int redes = s.scalar(QStringLiteral("SELECT MAX(AUTOCOD) FROM T_REDESOCCLI WHERE CDCLI = ?"), {c.CDCLI}).toInt();
    if (redes < 1)
        s.command(QStringLiteral("INSERT INTO T_REDESOCCLI (CDCLI, CDEMP, NOME, FACEBOOK, INSTAGRAM, DATA, DIA, MES, "
                                 "AUTORIZASN, CDUSU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'S', ?)"),
                  {c.CDCLI, autor.empresa, c.DECLI, c.FACEBOOK, c.INSTAGRAM, momento(hoje), c.DIA, c.MES, autor.usuario});
    else
        s.command(QStringLiteral("UPDATE T_REDESOCCLI SET NOME = ?, FACEBOOK = ?, INSTAGRAM = ?, DATA = ?, DIA = ?, "
                                 "MES = ?, AUTORIZASN = 'S', CDUSU = ?, CDEMP = ? WHERE AUTOCOD = ?"),
                  {c.DECLI, c.FACEBOOK, c.INSTAGRAM, momento(hoje), c.DIA, c.MES, autor.usuario, autor.empresa, redes});
    tx.commit();
    // Read again after the commit, so the caller gets the stored values, the new code and the key
    // of the social-network record, with the defaults for blank columns applied.
    return LerClienteRapido(s, c.CDCLI);
}

} // namespace vx::registers
