/*
 * Finds who is calling, offers operators, cities and free return hours, and writes the resulting
 * telephone contact to t_contato. The lookups only read, and Salvar does the writing; they share
 * nothing but the session. City text travels as "NAME-UF": CompletarCidade may add the state,
 * CidadeCadastrada checks the pair, and Salvar splits it again into two columns. The day, hour and
 * operator that Salvar stores are what HorasLivres reads later, so a saved return takes its hour
 * from that operator.
 */
#include "registers/customers/AtendimentoTelefonico.h"

#include "core/db/Session.h"
#include "core/entities/TT_CONTATO.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// Phones are stored through this and compared with the column's hyphens removed too: "99123-4567"
// and "991234567" are the same number. Other punctuation stays and still counts as a difference.
QString semHifen(const QString &t)
{
    return QString(t).remove(u'-').trimmed();
}

// The day of a date column as "yyyy-MM-dd", the same text on both engines.
QString diaDa(const Session &s, const QString &coluna)
{
    // The column name is put into the SQL text itself, so it must come from the code, never from
    // typed text.
    return s.dialect().isSQLite() ? u"substr(%1, 1, 10)"_s.arg(coluna) : u"to_char(%1, 'YYYY-MM-DD')"_s.arg(coluna);
}

} // namespace

std::optional<NomeDoTelefone> AtendimentoTelefonico::PeloTelefone(const QString &ddd, const QString &fone, int codcons)
{
    const QString f = semHifen(fone);
    // An empty number would match the rows whose phone is blank.
    if (f.isEmpty())
        return std::nullopt;
    // Among several contacts of one phone the lowest key gives the name. A null area code compares
    // as blank, so a call without one finds only rows without one.
    QSqlQuery q = m_session.exec(u"SELECT decont, emailcont FROM t_contato WHERE REPLACE(TRIM(fonecont), '-', '') = ? "
                                 "AND TRIM(COALESCE(dddcont, '')) = ? ORDER BY cdcont"_s,
                                 {f, ddd.trimmed()});
    if (q.next()) {
        NomeDoTelefone n{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
        q.finish();
        return n;
    }
    q.finish();
    QSqlQuery c = m_session.exec(u"SELECT decli, emailcli FROM t_cli WHERE REPLACE(TRIM(fonecli), '-', '') = ? "
                                 "AND TRIM(COALESCE(dddcli, '')) = ? AND cdcli <> ? ORDER BY cdcli"_s,
                                 {f, ddd.trimmed(), codcons});
    if (!c.next())
        return std::nullopt;
    NomeDoTelefone n{c.value(0).toString().trimmed(), c.value(1).toString().trimmed()};
    c.finish();
    return n;
}

QStringList AtendimentoTelefonico::Operadores(const VisaoDaAgenda &v)
{
    // The left join keeps technicians who have no login, which matters when all are shown; the
    // sector condition below drops them, as their sector is null. DISTINCT is needed because a
    // technician with two logins would come twice.
    QString sql = u"SELECT DISTINCT TRIM(t.nome) FROM t_tecnico t LEFT JOIN t_users u ON u.codtec = t.autocod "
                  "WHERE t.ativo = 'S' AND t.nome IS NOT NULL"_s;
    QVariantList valores;
    // A sector stored with other capitals or trailing blanks is still the
    // user's.
    if (!v.todas && v.mesmoSetor) {
        sql += u" AND "_s + m_session.dialect().ciEquals(u"TRIM(u.setor)"_s, u"?"_s);
        valores << v.setor.trimmed();
    } else if (!v.todas) {
        // The name is an alternative to the login, so a user whose login is tied to no technician
        // still finds himself by his operator name.
        sql += u" AND (TRIM(u.cdusu) = ? OR TRIM(t.nome) = ?)"_s;
        valores << v.usuario.trimmed() << v.operador.trimmed();
    }
    QSqlQuery q = m_session.exec(sql + u" ORDER BY 1"_s, valores);
    QStringList l;
    while (q.next())
        l << q.value(0).toString();
    q.finish();
    return l;
}

QStringList AtendimentoTelefonico::Cidades()
{
    QSqlQuery q = m_session.exec(u"SELECT DISTINCT TRIM(decid), TRIM(uf) FROM t_cid WHERE TRIM(COALESCE(decid, '')) <> '' "
                                 "ORDER BY 1, 2"_s);
    QStringList l;
    while (q.next())
        l << q.value(0).toString() + u"-"_s + q.value(1).toString();
    q.finish();
    return l;
}

bool AtendimentoTelefonico::CidadeCadastrada(const QString &cidadeComUf)
{
    const QString t = cidadeComUf.trimmed();
    const QString nome = t.left(t.size() - 3).trimmed();
    // The size test must come before at(): with fewer than three characters the position would be
    // negative. "MANAUS-AM" has nine, so the hyphen is expected at position 6, after the six
    // letters of the name.
    if (nome.isEmpty() || t.size() < 4 || t.at(t.size() - 3) != u'-')
        return false;
    return m_session
        .scalar(u"SELECT 1 FROM t_cid WHERE "_s + m_session.dialect().ciEquals(u"TRIM(decid)"_s, u"?"_s) + u" AND "_s
                    + m_session.dialect().ciEquals(u"TRIM(uf)"_s, u"?"_s),
                {nome, t.right(2)})
        .isValid();
}

QString AtendimentoTelefonico::CompletarCidade(const QString &cidade)
{
    const QString nome = cidade.trimmed();
    if (nome.isEmpty() || CidadeCadastrada(nome))
        return cidade;
    QSqlQuery q = m_session.exec(u"SELECT DISTINCT TRIM(decid), TRIM(uf) FROM t_cid WHERE "_s
                                     + m_session.dialect().ciEquals(u"TRIM(decid)"_s, u"?"_s),
                                 {nome});
    QStringList achadas;
    while (q.next())
        achadas << q.value(0).toString() + u"-"_s + q.value(1).toString();
    q.finish();
    // The query can return one city twice, with a null and with a blank state; both give the same
    // text here and must count as one.
    achadas.removeDuplicates();
    // With the same name in two states there is no telling which is meant, so the text goes back
    // as it came.
    return achadas.size() == 1 ? achadas.first() : cidade;
}

QString AtendimentoTelefonico::Sugestao(const QString &maiorHora)
{
    const QString h = maiorHora.trimmed();
    // Anything shorter than "HH:MM", an empty text included, counts as no hour.
    if (h.size() < 5)
        return u"08:00"_s;
    const int hora = h.left(2).toInt();
    if (h.endsWith(u":00"))
        return h.left(2) + u":30"_s;
    // Whatever does not end in ":00" goes up to the next full hour, so "09:15" gives "10:00" as
    // "09:30" does.
    return u"%1:00"_s.arg((hora + 1) % 24, 2, 10, QLatin1Char('0'));
}

HorasDoRetorno AtendimentoTelefonico::HorasLivres(QDate dia, const QString &operador, const QDateTime &agora)
{
    const QString d = dia.toString(u"yyyy-MM-dd"_s);
    const QString op = operador.trimmed();
    // Each row brings the hour, whether it is this operator's, and its source: 1 for t_ligcli, 0
    // for t_contato. The second half is already limited to the operator, so its middle column is a
    // plain 0. The values follow the order of the marks: operator, day, day, operator.
    QSqlQuery q = m_session.exec(
        u"SELECT TRIM(hragend), CASE WHEN operador LIKE ? THEN 1 ELSE 0 END, 1 FROM t_ligcli WHERE %1 = ? "
        "UNION ALL SELECT TRIM(hragend), 0, 0 FROM t_contato WHERE %2 = ? AND operador LIKE ?"_s.arg(
            diaDa(m_session, u"retorno"_s), diaDa(m_session, u"dtretorno"_s)),
        {op, d, d, op});
    QSet<QString> ocupadas;
    QString maior;
    while (q.next()) {
        const QString h = q.value(0).toString();
        ocupadas.insert(h);
        // Only the operator's own t_ligcli hours move the suggestion. Comparing them as text works
        // because the hours have two digits: "09:30" comes before "10:00".
        if (q.value(2).toInt() == 1 && q.value(1).toInt() == 1 && h > maior)
            maior = h;
    }
    q.finish();
    HorasDoRetorno r;
    // The suggestion is worked out from the latest hour alone and is not looked up among the free
    // ones, so it need not appear in `livres`.
    r.sugestao = Sugestao(maior);
    // Minutes of the day in 48 steps: 570 gives "09:30". The text must have the same form as the
    // stored hours, or a taken one would not be recognised.
    for (int m = 0; m < 24 * 60; m += 30) {
        const QString h = u"%1:%2"_s.arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
        if (!ocupadas.contains(h) && QDateTime(dia, QTime(m / 60, m % 60)) > agora)
            r.livres << h;
    }
    return r;
}

int AtendimentoTelefonico::Salvar(ContatoTelefonico c, int cdemp, const QString &usuario, const QDateTime &agora,
                                  int remarcado)
{
    if (c.decont.trimmed().isEmpty())
        throw Error(u"Por favor informe o contato!"_s);
    // The note is the one free text without a box's limit: a longer one is
    // told before anything is written, on every engine alike.
    const orm::TableDef &tabela = TT_CONTATO::definition();
    // The limit is read from the table definition, so it follows the column; zero or less means no
    // limit. The trimmed size is measured, as the trimmed text is what gets written.
    const int cabem = tabela.columns[tabela.indexOf(u"OBSCONT"_s)].sql.length;
    if (cabem > 0 && c.obscont.trimmed().size() > cabem)
        throw Error(u"A observação tem %1 caracteres; cabem %2. Encurte a observação."_s.arg(c.obscont.trimmed().size())
                        .arg(cabem));
    // The box lets 40 be typed, but a contact rescheduled from one read off a
    // file of addresses brings a longer name: it is kept as the column holds it.
    const int nomeCabe = tabela.columns[tabela.indexOf(u"DECONT"_s)].sql.length;
    const QString nome = c.decont.trimmed().toUpper();
    const QString cidade = c.cidade.trimmed();
    // "MANAUS-AM" is stored as "MANAUS" and "AM"; a text without the hyphen in that place goes
    // whole into the city, with no state.
    const bool comUf = cidade.size() > 3 && cidade.at(cidade.size() - 3) == u'-';
    // Opened after the checks, so a refused contact starts no transaction. The new contact and the
    // mark on the old one are committed together.
    Transaction tx(m_session);
    // The status is the literal 'A' and takes no value, so the ninth value belongs to the tenth
    // column, dtretorno. Keep that shift in mind when adding a column.
    const int chave =
        m_session
            .scalar(u"INSERT INTO t_contato (decont, fonecont, emailcont, dddcont, cdemp, obscont, cidade, uf, st, "
                    "dtretorno, porquem, dtcontato, codusu, nrorc, emporc, celular, loja, motivo, operador, hragend, "
                    "status, midia, grupocli) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'A', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?) RETURNING cdcont"_s,
                    {nomeCabe > 0 ? nome.left(nomeCabe) : nome, semHifen(c.fonecont), c.emailcont.trimmed().toLower(),
                     c.dddcont.trimmed(), cdemp, c.obscont.trimmed(), comUf ? cidade.left(cidade.size() - 3).trimmed() : cidade,
                     comUf ? cidade.right(2) : QString(), procedures::sql::bindDate(c.dtRetorno), c.porNos ? u"N"_s : u"C"_s,
                     procedures::sql::bind(agora), usuario.trimmed().toUpper(), c.nrorc, c.emporc, c.celular.trimmed(),
                     c.loja.trimmed(), c.motivo.trimmed(), c.operador.trimmed(), c.hrAgend.trimmed(), c.status.trimmed(),
                     c.midia.trimmed(), c.grupocli.trimmed()})
            .toInt();
    if (remarcado > 0)
        m_session.command(u"UPDATE t_contato SET st = 'R' WHERE cdcont = ?"_s, {remarcado});
    tx.commit();
    return chave;
}

} // namespace vx::registers
