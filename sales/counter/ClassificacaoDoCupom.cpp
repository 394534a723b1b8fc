/*
 * Asks a service for the IBS/CBS class of each row of an invoice and stores the answer. Montar
 * reads customer, cities and rows into a request, ClassificarTributacaoItens sends it and hands
 * back the answer as text, and AplicarClassificacaoTributaria takes that text and updates the rows
 * and their products. The steps share no stored state: what links them is the row order by SEQ,
 * since the answer names a row by its position. Both queries must therefore keep the same order,
 * and the invoice's rows must not change between the two calls.
 */
#include "sales/counter/ClassificacaoDoCupom.h"

#include "core/db/Session.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "fiscal/dfe/Decimal.h"
#include "fiscal/nfe/emissao/ClassificacaoIBSCBS.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace vx::sales {

using vx::dfe::Decimal;
using vx::nfe::ClassificacaoIBSCBS;
using namespace Qt::StringLiterals;

namespace {

// Text is parsed as a decimal first so its digits don't pass through binary floating point. Text
// that does not parse falls back to QVariant's conversion, which gives 0 for what it cannot read
// either.
Decimal decimalDe(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double)
        return Decimal::fromDouble(v.toDouble());
    return Decimal::parse(v.toString().trimmed()).value_or(Decimal::fromDouble(v.toDouble()));
}

struct CidadeDaClassificacao
{
    int ibge = 0;
    bool zonaFranca = false;
};

CidadeDaClassificacao cidade(Session &session, const QString &nome, const QString &uf)
{
    // The cities the program ships are written in capitals, while a
    // customer's or the company's city may have been typed in small
    // letters: the same name in either case is the same city, the one
    // written exactly so first. The state's cities are compared here, since
    // the database's UPPER leaves accented letters alone on SQLite.
    CidadeDaClassificacao exata, semCaixa;
    bool achouExata = false, achouSemCaixa = false;
    const QString procurada = nome.trimmed();
    QSqlQuery q = session.exec(u"SELECT DECID, IBGE, ZONAFRANCA FROM T_CID WHERE UPPER(TRIM(UF)) = ? ORDER BY AUTOCOD"_s,
                               {uf.trimmed().toUpper()});
    // Reads to the end without stopping at a match, so among equal names the highest AUTOCOD wins.
    // With no match the result is IBGE 0 and outside the free zone.
    while (q.next()) {
        const QString decid = q.value(0).toString().trimmed();
        const CidadeDaClassificacao c{q.value(1).toInt(), q.value(2).toString().trimmed() == u"S"_s};
        if (decid == procurada) {
            exata = c;
            achouExata = true;
        } else if (decid.compare(procurada, Qt::CaseInsensitive) == 0) {
            semCaixa = c;
            achouSemCaixa = true;
        }
    }
    q.finish();
    return achouExata ? exata : achouSemCaixa ? semCaixa : CidadeDaClassificacao{};
}

// A number of the answer: JSON number or text.
std::optional<Decimal> numeroDe(const QJsonValue &v)
{
    if (v.isDouble())
        return Decimal::fromDouble(v.toDouble());
    if (v.isString())
        return Decimal::parse(v.toString().trimmed());
    // Unlike decimalDe, a missing or unreadable number stays empty here and never turns into 0, so
    // the caller can tell an absent rate from a zero rate.
    return std::nullopt;
}

} // namespace

TClassificacaoDoCupom::TClassificacaoDoCupom(Session &session, const TT_EMP &empresa, const Clock &relogio)
    : m_session(session), m_empresa(empresa), m_relogio(relogio)
{
}

TClassificacaoDoCupom::Pedido TClassificacaoDoCupom::Montar(const TT_NFS &nota)
{
    // These stay empty when the customer's row is not found; the request is still built, with a
    // blank state and an unmatched city.
    QString ufCliente, cidadeCliente, orgao, suframa, suframaAtiva;
    {
        QSqlQuery c = m_session.exec(u"SELECT ESTCLI, CIDCLI, orgao_do_governo, SUFRAMA, suframa_ativa FROM T_CLI"
                                     " WHERE CDCLI = ?"_s,
                                     {nota.CDCLI()});
        if (c.next()) {
            ufCliente = c.value(0).toString().trimmed();
            cidadeCliente = c.value(1).toString();
            orgao = c.value(2).toString().trimmed();
            suframa = c.value(3).toString();
            suframaAtiva = c.value(4).toString();
        }
    }
    const CidadeDaClassificacao daEmpresa = cidade(m_session, m_empresa.CIDEMP(), m_empresa.ESTEMP());
    const CidadeDaClassificacao doCliente = cidade(m_session, cidadeCliente, ufCliente);

    nfe::PedidoDeClassificacao p;
    // The LEFT JOIN keeps a row whose product no longer exists. Dropping it would shift the
    // positions of the rows after it.
    QSqlQuery q = m_session.exec(
        u"SELECT i.CDITEM, i.DEITEM, i.UND, i.PRECO, i.QTDE, i.CODCLA, i.PERDESC, i.CODCST, i.CFOP,"
        " p.industrializado_zfm FROM T_ITNFS i LEFT JOIN T_ITENS p ON p.CDITEM = i.CDITEM"
        " WHERE i.CODNF = ? ORDER BY i.SEQ"_s,
        {nota.AUTOCOD()});
    while (q.next()) {
        const Decimal preco = decimalDe(q.value(3));
        const Decimal qtde = decimalDe(q.value(4));
        const Decimal perdesc = decimalDe(q.value(6));
        // The discount is a percentage and counts only above zero: 10.00 x 3 = 30.00, and 5
        // percent off leaves 28.50. The percentage itself is not sent, only this net value beside
        // the full price and quantity.
        Decimal valor = preco * qtde;
        if (perdesc > Decimal())
            valor = valor - valor * perdesc * *Decimal::parse(u"0.01");
        p.itens.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), preco.toPlainString(),
                        qtde.toPlainString(), q.value(5).toString(), valor.toPlainString(), q.value(7).toString(),
                        q.value(8).toString(), q.value(9).toString()});
    }
    p.ano = ClassificacaoIBSCBS::AnoNaLoja(m_empresa.ESTEMP(), m_relogio);
    p.simplesNacional = m_empresa.REGFISC().trimmed() == u"SN"_s;
    p.ufEmitente = m_empresa.ESTEMP().trimmed();
    p.ufDestinatario = ufCliente;
    p.orgaoDoGoverno = orgao;
    p.ibgeDaEmpresa = daEmpresa.ibge;
    p.ibgeDoCliente = doCliente.ibge;
    p.empresaNaZonaFranca = daEmpresa.zonaFranca;
    p.clienteNaZonaFranca = doCliente.zonaFranca;
    p.suframaEmitente = m_empresa.cadastro_suframa();
    p.suframaEmitenteAtivo = m_empresa.suframa_ativa();
    p.suframaDestinatario = suframa;
    p.suframaDestinatarioAtivo = suframaAtiva;
    const ClassificacaoIBSCBS::Pedido pedido = ClassificacaoIBSCBS::Montar(p);
    return {pedido.corpo, pedido.erro};
}

QString TClassificacaoDoCupom::ClassificarTributacaoItens(const TT_NFS &nota, const QString &endereco,
                                                         const QString &caFile, int tempoLimiteMs)
{
    // Building the request is inside the try as well, so a failed query comes back as text just
    // like a failed call instead of leaving this method as an exception.
    try {
        const Pedido pedido = Montar(nota);
        if (!pedido.erro.isEmpty())
            return pedido.erro;
        return ClassificacaoIBSCBS::Enviar(pedido.corpo, endereco, caFile, tempoLimiteMs);
    } catch (const std::exception &e) {
        return u"ERRO_INESPERADO: "_s + QString::fromUtf8(e.what());
    }
}

bool TClassificacaoDoCupom::AplicarClassificacaoTributaria(const TT_NFS &nota, const QString &resposta)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.toUtf8(), &erro);
    // The "ERRO_" texts are not JSON, so passing one in ends here with false and no row touched.
    if (erro.error != QJsonParseError::NoError || !doc.isObject() || !doc.object().value(u"itens"_s).isArray())
        return false;

    struct Linha
    {
        int seq = 0;
        int cditem = 0;
    };
    QList<Linha> linhas;
    {
        QSqlQuery q = m_session.exec(u"SELECT SEQ, CDITEM FROM T_ITNFS WHERE CODNF = ? ORDER BY SEQ"_s,
                                     {nota.AUTOCOD()});
        while (q.next())
            linhas.append({q.value(0).toInt(), q.value(1).toInt()});
    }
    const int ano = ClassificacaoIBSCBS::AnoNaLoja(m_empresa.ESTEMP(), m_relogio);
    bool escreveu = false;
    // An exception inside the loop skips the commit, so the rows already updated are not kept on
    // their own.
    Transaction tx(m_session);
    for (const QJsonValue &valor : doc.object().value(u"itens"_s).toArray()) {
        const QJsonObject e = valor.toObject();
        // Positions start at 1: item 2 is linhas.at(1). A missing or non-numeric "item" reads as 0
        // and is skipped by the range test.
        const qint64 posicao = e.value(u"item"_s).toInteger();
        if (posicao < 1 || posicao > linhas.size())
            continue;
        const Linha &linha = linhas.at(qsizetype(posicao - 1));
        if (e.value(u"cditem"_s).toInteger() != linha.cditem || !e.value(u"resultado"_s).isObject())
            continue;
        const QJsonObject r = e.value(u"resultado"_s).toObject();
        // Going through QVariant accepts the code as a JSON number or as text; a missing key
        // becomes an empty string and fails the completeness test.
        const QString classe = r.value(u"cclass_trib"_s).toVariant().toString().trimmed();
        const QString cst = r.value(u"cst_ibs_cbs"_s).toVariant().toString().trimmed();
        const auto ibs = numeroDe(r.value(u"ibs"_s).toObject().value(u"aliquota"_s));
        const auto cbs = numeroDe(r.value(u"cbs"_s).toObject().value(u"aliquota"_s));
        if (classe.isEmpty() || cst.isEmpty() || !ibs || !cbs)
            continue;  // only complete results are written
        // The row is found by SEQ alone, which relies on SEQ being unique in the whole table and
        // not just within one invoice.
        m_session.command(u"UPDATE T_ITNFS SET cclass_trib = ?, cst_ibs_cbs = ?, aliq_ibs = ?, aliq_cbs = ?,"
                          " ano_emissao = ? WHERE SEQ = ?"_s,
                          {classe, cst, ibs->toPlainString(), cbs->toPlainString(), ano, linha.seq});
        if (r.value(u"xml"_s).isObject()) {
            const QJsonObject grupo =
                r.value(u"xml"_s).toObject().value(u"imposto"_s).toObject().value(u"ibscbs"_s).toObject().value(
                    u"gIBSCBS"_s).toObject();
            const auto vIbs = numeroDe(grupo.value(u"vIBS"_s));
            const auto vCbs = numeroDe(grupo.value(u"gCBS"_s).toObject().value(u"vCBS"_s));
            // The two amounts are written together or not at all. Without them the row still keeps
            // the class and rates set above.
            if (vIbs && vCbs)
                m_session.command(u"UPDATE T_ITNFS SET vIBS = ?, vCBS = ? WHERE SEQ = ?"_s,
                                  {vIbs->toPlainString(), vCbs->toPlainString(), linha.seq});
        }
        // Stays invalid unless a "CATEGORIA NCM" entry is found, which is how the product's
        // present category is left alone further down. The first such entry decides, and the text
        // after its first "=" is taken: "NCM=A=B" gives "A=B", and without "=" the whole text is
        // used.
        QVariant categoria;
        for (const QJsonValue &f : r.value(u"fundamentos_gerais"_s).toArray()) {
            const QJsonObject o = f.toObject();
            if (o.value(u"regra"_s).toString() == u"CATEGORIA NCM"_s) {
                const QString motivo = o.value(u"motivo"_s).toString();
                const qsizetype igual = motivo.indexOf(u'=');
                categoria = igual < 0 ? motivo : motivo.mid(igual + 1);
                break;
            }
        }
        // The product keeps at most six characters of the class, while the invoice row got it
        // whole. When a product appears in several rows, the last answer applied is the one it
        // keeps.
        m_session.command(u"UPDATE T_ITENS SET CCLASSTRIB = ?, cst_ibs_cbs_padrao = ?, fiscal_validado = 'S',"
                          " fiscal_validado_em = ?, fiscal_origem = 'API CCLASFIS' WHERE CDITEM = ?"_s,
                          {classe.left(6), cst, m_relogio.now(), linha.cditem});
        if (categoria.isValid())
            m_session.command(u"UPDATE T_ITENS SET categoria_ncm = ? WHERE CDITEM = ?"_s, {categoria, linha.cditem});
        escreveu = true;
    }
    tx.commit();
    return escreveu;
}

} // namespace vx::sales
