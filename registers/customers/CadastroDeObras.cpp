/*
 * Reads, saves and deletes the works of t_obras and looks up the customer, states, cities and
 * districts that go with them, all through the one Session the class holds. The place lookups
 * narrow step by step: a state gives its cities, and a state with a city name gives the districts.
 * Salvar tidies and checks the work before it opens a transaction, then writes the row and stamps
 * the customer together. The note is cut over two columns on saving and joined again by Carregar,
 * so those two methods must change together.
 */
#include "registers/customers/CadastroDeObras.h"

#include "core/db/Session.h"
#include "core/dm/Referencias.h"
#include "core/orm/Record.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// A NULL column becomes an invalid QDate, which Salvar writes back as NULL, so an unset date
// survives loading and saving. Any other value goes through the DateTime conversion and loses its
// time of day.
QDate data(const QVariant &v)
{
    return v.isNull() ? QDate() : orm::convertTo(orm::ValueType::DateTime, v).toDateTime().date();
}

} // namespace

// Looks the work up by its key alone and gives nullopt when no row has it. The values are read by
// position, so a column added to the SELECT anywhere but at its end shifts every index after it.
std::optional<Obra> CadastroDeObras::Carregar(int cdobra)
{
    QSqlQuery q = m_session.exec(u"SELECT cdobra, deobra, cdcli, empcli, cdemp, endobra, pref, estobra, cidobra, baiobra, "
                                 "cepobra, orcamento, EngResp, foneobra, celobra, DTini, Prvfin, Dtfin, emailobra, ativosn, "
                                 "GerarCR, obs, Obs2 FROM t_obras WHERE cdobra = ?"_s,
                                 {cdobra});
    if (!q.next())
        return std::nullopt;
    Obra o;
    o.cdobra = q.value(0).toInt();
    o.deobra = TextoDaCelula(q.value(1));
    o.cdcli = q.value(2).toInt();
    o.empcli = q.value(3).toInt();
    o.cdemp = q.value(4).toInt();
    o.endobra = TextoDaCelula(q.value(5));
    o.pref = TextoDaCelula(q.value(6));
    o.estobra = TextoDaCelula(q.value(7));
    o.cidobra = TextoDaCelula(q.value(8));
    o.baiobra = TextoDaCelula(q.value(9));
    o.cepobra = TextoDaCelula(q.value(10));
    o.orcamento = Currency::fromVariant(q.value(11));
    o.EngResp = TextoDaCelula(q.value(12));
    o.foneobra = TextoDaCelula(q.value(13));
    o.celobra = TextoDaCelula(q.value(14));
    o.DTini = data(q.value(15));
    o.Prvfin = data(q.value(16));
    o.Dtfin = data(q.value(17));
    o.emailobra = TextoDaCelula(q.value(18));
    // The two flags fall back in opposite directions: a work is inactive only on exactly "N", so
    // an empty cell counts as active, while GerarCR is "S" only on exactly "S" and "N" for
    // anything else.
    o.ativa = TextoDaCelula(q.value(19)) != u"N";
    o.GerarCR = TextoDaCelula(q.value(20)) == u"S" ? u"S"_s : u"N"_s;
    // The two halves were cut at 255 characters; whatever blank stood at the cut is lost.
    const QString obs = q.value(21).toString(), obs2 = TextoDaCelula(q.value(22));
    // With a second half present, obs is joined as read, because trimming it would drop a blank
    // the column kept at its end and run two words together. Only a note that fits in obs alone is
    // trimmed here.
    o.observacao = obs2.isEmpty() ? obs.trimmed() : obs + obs2;
    q.finish();
    return o;
}

// Code and company together pick the customer; the same code under another company gives nullopt.
std::optional<ClienteDaObra> CadastroDeObras::Cliente(int cdcli, int cdemp)
{
    QSqlQuery q = m_session.exec(u"SELECT decli, cdemp FROM t_cli WHERE cdcli = ? AND cdemp = ?"_s, {cdcli, cdemp});
    if (!q.next())
        return std::nullopt;
    ClienteDaObra c{TextoDaCelula(q.value(0)), q.value(1).toInt()};
    q.finish();
    return c;
}

QStringList CadastroDeObras::Estados()
{
    QSqlQuery q = m_session.exec(u"SELECT uf FROM t_uf ORDER BY uf"_s);
    QStringList l;
    while (q.next())
        l << TextoDaCelula(q.value(0));
    q.finish();
    return l;
}

// The state is trimmed and compared through the dialect's ciEquals, which gets "?" as its second
// operand so that the text itself is bound as a value and never joined into the SQL.
QList<CidadeDaObra> CadastroDeObras::Cidades(const QString &uf)
{
    QSqlQuery q = m_session.exec(u"SELECT autocod, decid, ddd FROM t_cid WHERE "_s
                                     + m_session.dialect().ciEquals(u"uf"_s, u"?"_s) + u" ORDER BY decid"_s,
                                 {uf.trimmed()});
    QList<CidadeDaObra> l;
    while (q.next())
        l << CidadeDaObra{q.value(0).toInt(), TextoDaCelula(q.value(1)), TextoDaCelula(q.value(2))};
    q.finish();
    return l;
}

// Works in two steps, since t_bai refers to a city by code and the caller has only its name: state
// and name are first resolved to a code, then the districts of that code are listed.
QStringList CadastroDeObras::Bairros(const QString &uf, const QString &cidade)
{
    const QVariant codigo = m_session.scalar(u"SELECT MIN(autocod) FROM t_cid WHERE "_s
                                                 + m_session.dialect().ciEquals(u"uf"_s, u"?"_s) + u" AND "_s
                                                 + m_session.dialect().ciEquals(u"TRIM(decid)"_s, u"?"_s),
                                             {uf.trimmed(), cidade.trimmed()});
    // MIN yields one row even when no city matches, and that row holds NULL, so the null test is
    // what detects an unknown city. The list is then empty.
    if (codigo.isNull() || !codigo.isValid())
        return {};
    QSqlQuery q = m_session.exec(u"SELECT DISTINCT debai FROM t_bai WHERE codcid = ? ORDER BY debai"_s, {codigo});
    QStringList l;
    while (q.next())
        l << TextoDaCelula(q.value(0));
    q.finish();
    return l;
}

// Takes the work by reference and changes it: deobra comes back trimmed and in capitals, cdobra
// holds the new key after an insert, and cdemp is the saving company. The other texts are trimmed
// only in the values bound, not in the object.
int CadastroDeObras::Salvar(Obra &o, int cdemp, const QDateTime &agora)
{
    o.deobra = o.deobra.trimmed().toUpper();
    if (o.deobra.isEmpty())
        throw Error(u"Você precisa informar a descrição da obra!!"_s);
    if (o.cdcli <= 0)
        throw Error(u"Você precisa informar o cliente!!"_s);
    // The note is measured after trimming, so blanks around it do not count towards the limit of 2
    // * 255 = 510 characters.
    const QString memo = o.observacao.trimmed();
    if (memo.size() > 2 * LarguraDaObservacao)
        throw Error(u"A observação tem no máximo %1 caracteres."_s.arg(2 * LarguraDaObservacao));
    // A note of 300 characters puts the first 255 in obs and the other 45 in obs2; one of 255 or
    // fewer leaves obs2 empty, which Carregar takes as the sign of an uncut note.
    const QString obs = memo.left(LarguraDaObservacao), obs2 = memo.mid(LarguraDaObservacao).trimmed();
    auto dia = [](const QDate &d) { return d.isValid() ? procedures::sql::bindDate(d) : QVariant(); };
    // The UPDATE and the INSERT below share this list, so its 22 values must stay in the column
    // order of both statements. The UPDATE appends the key for its WHERE.
    const QVariantList v{cdemp,          o.deobra,         o.cdcli,          o.endobra.trimmed(), o.baiobra.trimmed(),
                         o.cepobra.trimmed(), o.cidobra.trimmed(), o.estobra.trimmed(), o.EngResp.trimmed(),
                         o.orcamento.toVariant(), dia(o.DTini), dia(o.Prvfin), dia(o.Dtfin), o.ativa ? u"S"_s : u"N"_s,
                         obs,            o.pref.trimmed(), o.foneobra.trimmed(), o.celobra.trimmed(), o.emailobra.trimmed(),
                         o.empcli,       o.GerarCR == u"S" ? u"S"_s : u"N"_s, obs2};
    Transaction tx(m_session);
    if (o.cdobra > 0) {
        // The WHERE names only the key, so a work loaded from another company is moved to cdemp.
        // Any row count other than one, such as for a work deleted in the meantime, throws before
        // the commit.
        if (m_session.command(u"UPDATE t_obras SET cdemp = ?, deobra = ?, cdcli = ?, endobra = ?, baiobra = ?, cepobra = ?, "
                              "cidobra = ?, estobra = ?, EngResp = ?, orcamento = ?, DTini = ?, Prvfin = ?, Dtfin = ?, "
                              "ativosn = ?, obs = ?, pref = ?, foneobra = ?, celobra = ?, emailobra = ?, empcli = ?, "
                              "GerarCR = ?, Obs2 = ? WHERE cdobra = ?"_s,
                              v + QVariantList{o.cdobra})
            != 1)
            throw Error(u"Obra não encontrado pode ter sido cadastrado em outra empresa!!!"_s);
    } else {
        o.cdobra = m_session
                       .scalar(u"INSERT INTO t_obras (cdemp, deobra, cdcli, endobra, baiobra, cepobra, cidobra, estobra, "
                               "EngResp, orcamento, DTini, Prvfin, Dtfin, ativosn, obs, pref, foneobra, celobra, emailobra, "
                               "empcli, GerarCR, Obs2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                               "RETURNING cdobra"_s,
                               v)
                       .toInt();
    }
    // The customer is found by the work's own empcli, not by cdemp, as the two companies may
    // differ.
    m_session.command(u"UPDATE t_cli SET DataUltAlt = ?, updatedat = ? WHERE cdcli = ? AND cdemp = ?"_s,
                      {procedures::sql::bind(agora), procedures::sql::bind(agora), o.cdcli, o.empcli});
    tx.commit();
    // Set only after the commit, so a save that throws leaves the object with the company it had.
    o.cdemp = cdemp;
    return o.cdobra;
}

// The check for references and the DELETE run in one transaction, and a work still in use throws
// before anything is deleted. A key that matches no row passes without an error.
void CadastroDeObras::Excluir(int cdobra)
{
    Transaction tx(m_session);
    if (ReferenciaEmUso(m_session, u"t_obras", u"cdobra", cdobra))
        throw Error(u"Esta obra não pode ser excluída!"_s);
    m_session.command(u"DELETE FROM t_obras WHERE cdobra = ?"_s, {cdobra});
    tx.commit();
}

} // namespace vx::registers
