/*
 * Reads and writes the registers of states and cities, and builds the address of the page where a
 * city's IBGE code is searched. Names are trimmed and put in upper case before they are stored.
 * Deletions and city saves run in a transaction, so the check and the write it allows belong
 * together, and an Error leaves before the commit. A city holds both its state's key and
 * abbreviation, and saving the city takes the second from the first.
 */
#include "registers/auxiliary/EstadosECidades.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/Setting.h"
#include "core/dm/Referencias.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace vx::registers {

std::optional<Estado> CadastroDeEstados::Carregar(int cduf)
{
    QSqlQuery q = m_session.exec(u"SELECT cduf, deuf, uf, icms, agr, fcp FROM t_uf WHERE cduf = ?"_s, {cduf});
    if (!q.next())
        return std::nullopt;
    Estado e{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
             Currency::fromVariant(q.value(3)), Currency::fromVariant(q.value(4)), Currency::fromVariant(q.value(5))};
    q.finish();
    return e;
}

QList<Estado> CadastroDeEstados::Listar()
{
    QList<Estado> r;
    // The rates are not read here, so an item of this list must not go to Salvar, which writes
    // them all; Carregar gives the full record.
    QSqlQuery q = m_session.exec(u"SELECT cduf, deuf, uf FROM t_uf ORDER BY deuf"_s);
    while (q.next())
        r << Estado{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), {}, {}, {}};
    return r;
}

int CadastroDeEstados::Salvar(Estado &e)
{
    e.uf = e.uf.trimmed().toUpper();
    e.deuf = e.deuf.trimmed().toUpper();
    const QVariantList v{e.uf, e.deuf, e.icms.toVariant(), e.agr.toVariant(), e.fcp.toVariant()};
    // The values follow the column order of both statements, and the key is appended for the
    // UPDATE alone. With cduf 0 the row is inserted and e.cduf takes the new key, so saving the
    // same object again updates that row.
    if (e.cduf > 0)
        m_session.command(u"UPDATE t_uf SET uf = ?, deuf = ?, icms = ?, agr = ?, fcp = ? WHERE cduf = ?"_s,
                          v + QVariantList{e.cduf});
    else
        e.cduf = m_session.scalar(u"INSERT INTO t_uf (uf, deuf, icms, agr, fcp) VALUES (?, ?, ?, ?, ?) RETURNING cduf"_s, v)
                     .toInt();
    return e.cduf;
}

void CadastroDeEstados::Excluir(int cduf)
{
    Transaction tx(m_session);
    // A city names its state by the abbreviation as well as by the code.
    const int pelaSigla = m_session
                              .scalar(u"SELECT COUNT(*) FROM t_cid c WHERE c.uf = (SELECT u.uf FROM t_uf u WHERE u.cduf = ?)"_s,
                                      {cduf})
                              .toInt();
    // The count by abbreviation finds cities whose cduf is blank or different, which a search by
    // key would miss.
    if (pelaSigla > 0 || ReferenciaEmUso(m_session, u"T_UF", u"CDUF", cduf))
        throw Error(u"Existem cidades cadastradas para esta UF, impossível excluir!"_s);
    m_session.command(u"DELETE FROM t_uf WHERE cduf = ?"_s, {cduf});
    tx.commit();
}

std::optional<Cidade> CadastroDeCidades::Carregar(int autocod)
{
    QSqlQuery q = m_session.exec(u"SELECT autocod, decid, cduf, uf, ibge, ddd, zonafranca FROM t_cid WHERE autocod = ?"_s,
                                 {autocod});
    if (!q.next())
        return std::nullopt;
    // The SELECT follows the order of Cidade's fields. A NULL ibge reads as 0, and a zonafranca
    // other than "S", NULL included, reads as false.
    Cidade c{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toInt(), q.value(3).toString().trimmed(),
             q.value(4).toInt(), q.value(5).toString().trimmed(), q.value(6).toString().trimmed() == u"S"};
    q.finish();
    return c;
}

int CadastroDeCidades::Salvar(Cidade &c)
{
    c.decid = c.decid.trimmed().toUpper();
    if (c.decid.isEmpty())
        throw Error(u"Informe o nome da Cidade!"_s);
    Transaction tx(m_session);
    // Whatever abbreviation the caller put in c.uf is replaced by the registered one. A key that
    // finds no state gives an empty text and is refused below, just like cduf 0.
    c.uf = c.cduf > 0 ? m_session.scalar(u"SELECT uf FROM t_uf WHERE cduf = ?"_s, {c.cduf}).toString().trimmed() : QString();
    // A city without its state matches no address and no company: the
    // login would list none in it.
    if (c.uf.isEmpty())
        throw Error(u"Informe a UF da Cidade!"_s);
    // An ibge of 0 is stored as it is, and CidadesSemIbge then lists the city as lacking its code.
    const QVariantList v{c.decid, c.cduf > 0 ? QVariant(c.cduf) : QVariant(), c.ddd.trimmed(), c.ibge, c.uf,
                         c.zonaFranca ? u"S"_s : u"N"_s};
    if (c.autocod > 0)
        m_session.command(u"UPDATE t_cid SET decid = ?, cduf = ?, ddd = ?, ibge = ?, uf = ?, zonafranca = ? "
                          "WHERE autocod = ?"_s,
                          v + QVariantList{c.autocod});
    else
        c.autocod = m_session
                        .scalar(u"INSERT INTO t_cid (decid, cduf, ddd, ibge, uf, zonafranca) VALUES (?, ?, ?, ?, ?, ?) "
                                "RETURNING autocod"_s,
                                v)
                        .toInt();
    tx.commit();
    return c.autocod;
}

void CadastroDeCidades::Excluir(int autocod)
{
    Transaction tx(m_session);
    // Throws when the city is in use, so the DELETE is not reached.
    ExigirRegistroSemUso(m_session, u"T_CID", u"AUTOCOD", autocod);
    m_session.command(u"DELETE FROM t_cid WHERE autocod = ?"_s, {autocod});
    tx.commit();
}

QList<CadastroDeCidades::SemIbge> CadastroDeCidades::CidadesSemIbge()
{
    QList<SemIbge> r;
    // The LEFT JOIN keeps cities whose key matches no state; their description comes back empty.
    QSqlQuery q = m_session.exec(u"SELECT c.autocod, c.decid, u.deuf, c.ibge FROM t_cid c "
                                 "LEFT JOIN t_uf u ON u.cduf = c.cduf WHERE c.ibge IS NULL OR c.ibge = 0 "
                                 "ORDER BY c.uf, c.decid"_s);
    while (q.next())
        r << SemIbge{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                     q.value(3).toInt()};
    return r;
}

void CadastroDeCidades::DefinirIbge(int autocod, int ibge)
{
    m_session.command(u"UPDATE t_cid SET ibge = ? WHERE autocod = ?"_s, {ibge, autocod});
}

QString EnderecoDaPesquisaIbge(const QString &host, const QString &cidade)
{
    QString base = host.trimmed();
    // The path added below starts with its own slash, so "host//" is first cut to "host".
    while (base.endsWith(u'/'))
        base.chop(1);
    // The name is encoded as UTF-8 bytes, "São Paulo" becoming "S%C3%A3o%20Paulo"; the result is
    // plain ASCII, so fromLatin1 loses nothing.
    return base + u"/home/geociencias/areaterritorial/area.php?nome="_s
           + QString::fromLatin1(QUrl::toPercentEncoding(cidade.trimmed())) + u"&codigo=&submit.x=0&submit.y=0"_s;
}

const Setting &EnderecoDoIbge()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Setting s{.group = u"Cadastros"_s,
                           .key = u"PesquisaIbge"_s,
                           .kind = Setting::Kind::Text,
                           .fallback = u"https://www.ibge.gov.br"_s,
                           .label = u"Endereço da pesquisa de códigos do IBGE"_s,
                           .maximum = 200,
                           .environment = "VENDRIX_PESQUISA_IBGE"};
    return s;
}

} // namespace vx::registers
