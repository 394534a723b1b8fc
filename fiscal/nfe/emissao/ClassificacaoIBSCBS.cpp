/*
 * Builds the JSON request that asks a service to classify the invoice's items for IBS/CBS, sends
 * it, and writes the answer back into the items. Montar copies the invoice into a
 * PedidoDeClassificacao and serialises it; Enviar or EnviarAsync posts the body and turns every
 * reply into a text; Aplicar parses that text. Items are tied to answers by their position counted
 * from 1 together with their product code, so the rows must keep their order between Montar and
 * Aplicar. An error text is not JSON, so passing one to Aplicar changes nothing.
 */
#include "fiscal/nfe/emissao/ClassificacaoIBSCBS.h"

#include "core/net/HttpClient.h"
#include "core/util/Celulas.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/nfe/emissao/Aritmetica.h"
#include "fiscal/nfe/emissao/RegrasDaNota.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace vx::nfe {

using namespace aritmetica;

// The value is inserted as it comes, so it must already be valid JSON; free text has to go through
// texto(). The comma depends on whether a member was written before, which lets calls be chained
// without marking the first or the last.
JsonOrdenado &JsonOrdenado::membro(const char *nome, const QByteArray &json)
{
    if (!m_texto.isEmpty())
        m_texto += ',';
    m_texto += '"' + QByteArray(nome) + "\":" + json;
    return *this;
}

JsonOrdenado &JsonOrdenado::texto(const char *nome, const QString &v)
{
    return membro(nome, ClassificacaoIBSCBS::Texto(v));
}

namespace {

// Gives the shortest plain decimal: 10.500000 becomes 10.5 and 10.000000 becomes 10. A number
// without a point is returned untouched, since stripping its zeros would turn 100 into 1.
QString semZerosAMais(const QString &decimal)
{
    if (!decimal.contains(u'.'))
        return decimal;
    QString t = decimal;
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}

// Accepts a JSON boolean or the word true in any letter case, as a text. A missing member, null,
// or a number such as 1 reads as false.
bool lerBooleano(const QJsonObject &o, const QString &nome)
{
    if (!o.contains(nome))
        return false;
    const QJsonValue v = o.value(nome);
    const QString t = v.isBool() ? (v.toBool() ? u"true"_s : u"false"_s) : v.toVariant().toString();
    return t.toLower() == u"true"_s;
}

// Amounts may come as texts or as JSON numbers. A text that does not parse, and a missing member,
// both give zero instead of an error.
Currency lerValor(const QJsonValue &v)
{
    if (v.isString())
        return Currency::parseInvariant(v.toString()).value_or(Currency());
    return Currency::fromDouble(v.toDouble());
}

} // namespace

const Setting &ClassificacaoIBSCBS::Endereco()
{
    static const Setting s{.group = u"Plataforma"_s,
                           .key = u"ClassificacaoIBSCBS"_s,
                           .kind = Setting::Kind::Text,
                           .fallback = {},
                           .label = u"Serviço de classificação IBS/CBS"_s,
                           .maximum = 255,
                           .environment = "VENDRIX_CLASSIFICACAO_IBSCBS"};
    return s;
}

QByteArray ClassificacaoIBSCBS::Texto(const QString &valor)
{
    QByteArray r = "\"";
    for (QChar c : valor) {
        const char16_t u = c.unicode();
        if (u == u'"')
            r += "\\\"";
        else if (u == u'\\')
            r += "\\\\";
        else if (u < 32 || u > 127)
            r += "\\u" + QByteArray::number(u, 16).rightJustified(4, '0');
        else
            r += char(u);
    }
    return r + '"';
}

// The instant is converted to the state's zone before the year is taken; taking the year first
// could name the wrong one around New Year.
int ClassificacaoIBSCBS::AnoNaLoja(const QString &uf, const Clock &relogio)
{
    return dfe::FusoHorario::NaUF(uf, relogio.now()).date().year();
}

ClassificacaoIBSCBS::Pedido ClassificacaoIBSCBS::Montar(RegrasDaNota &regras, bool temInternet)
{
    auto &cad = regras.cadastros();
    const TT_CID cidadeDoEmitente = cad.BuscarCidade(regras.empresa.CIDEMP(), regras.empresa.ESTEMP());
    // The connection is tested before the items are looked at, so without one this error is given
    // even if an NCM is also invalid.
    if (!temInternet)
        return {{}, u"ERRO_VALIDACAO: Sem conexão com a internet."_s};
    const TT_CID cidadeDoCliente = cad.BuscarCidade(regras.cliente.CIDCLI(), regras.cliente.ESTCLI());
    PedidoDeClassificacao p;
    p.ano = AnoNaLoja(regras.empresa.ESTEMP(), *regras.relogio);
    p.simplesNacional = regras.simplesNacional();
    p.ufEmitente = regras.empresa.ESTEMP();
    p.ufDestinatario = regras.cliente.ESTCLI();
    p.orgaoDoGoverno = regras.cliente.orgao_do_governo();
    p.ibgeDaEmpresa = cidadeDoEmitente.IBGE();
    p.ibgeDoCliente = cidadeDoCliente.IBGE();
    p.empresaNaZonaFranca = MarcaSim(cidadeDoEmitente.ZONAFRANCA());
    p.clienteNaZonaFranca = MarcaSim(cidadeDoCliente.ZONAFRANCA());
    p.suframaEmitente = regras.empresa.cadastro_suframa();
    p.suframaEmitenteAtivo = regras.empresa.suframa_ativa();
    p.suframaDestinatario = regras.cliente.SUFRAMA();
    p.suframaDestinatarioAtivo = regras.cliente.suframa_ativa();
    for (const auto &it : regras.itens) {
        // The item goes out with its discount already taken off, while preco and qtde are sent as
        // they stand, so valor_item can be lower than their product.
        Currency valor = cur(dec(it.qtde) * it.preco);
        if (it.perdesc > Currency())
            valor = cur(dec(valor) * complemento(it.perdesc));
        // The values fill Item by position. Most of its fields are texts, so a change in the order
        // of the struct's fields would still compile and send values under the wrong names.
        p.itens.append({it.cditem, it.deitem, it.und, semZerosAMais(it.preco.toString(6)),
                        semZerosAMais(it.qtde.toInvariantString()), it.clasfis, semZerosAMais(valor.toInvariantString()),
                        it.codcst, it.cfop, it.industrializadoZfm});
    }
    return Montar(p);
}

ClassificacaoIBSCBS::Pedido ClassificacaoIBSCBS::Montar(const PedidoDeClassificacao &p)
{
    QByteArray itens = "[";
    int n = 0;
    for (const PedidoDeClassificacao::Item &it : p.itens) {
        // Punctuation is dropped before the length is checked, so 1006.30.21 passes as 10063021.
        // One bad item stops the whole request, and the message names its product code and the
        // digits that were found.
        const QString ncm = TextFold::digitsOnly(it.classificacaoFiscal);
        if (ncm.size() != 8)
            return {{}, u"ERRO_VALIDACAO: NCM inválido no item "_s + QString::number(it.cditem) + u" ("_s + ncm + u")."_s};
        JsonOrdenado o;
        // The number sent starts at 1 and is what Aplicar compares with its row index plus one. It
        // is raised here, before the comma test below reads it.
        o.numero("item", ++n)
            .numero("cditem", it.cditem)
            .texto("deitem", it.deitem)
            .texto("und", it.und)
            .numero("preco", it.preco)
            .numero("qtde", it.qtde)
            .texto("ncm", ncm)
            .numero("valor_item", it.valor)
            .texto("cst_icms", it.cstIcms)
            .texto("cfop", it.cfop)
            .texto("produzido_zfm", it.produzidoZfm);
        if (n > 1)
            itens += ',';
        itens += o.json();
    }
    itens += ']';
    // The service takes the customer's city as the place of the taxable
    // event and the company's under "cod_municipio_destinatario".
    JsonOrdenado pedido;
    pedido.numero("ano_emissao", p.ano)
        .texto("regime_fiscal_emitente", p.simplesNacional ? u"SIMPLES_NACIONAL"_s : u"REGIME_NORMAL"_s)
        .texto("uf_emitente", p.ufEmitente)
        .texto("uf_destinatario", p.ufDestinatario)
        .logico("compra_governo", MarcaSim(p.orgaoDoGoverno))
        .logico("ind_doacao", false)
        .numero("cod_municipio_fg_ibs", p.ibgeDoCliente)
        .numero("cod_municipio_destinatario", p.ibgeDaEmpresa)
        .texto("emitente_zona_franca_vuveri", p.empresaNaZonaFranca ? u"S"_s : u"N"_s)
        .texto("destinatario_zona_franca_vuveri", p.clienteNaZonaFranca ? u"S"_s : u"N"_s)
        .texto("cadastro_suframa_emitente", p.suframaEmitente)
        .texto("cadastro_suframa_emitente_ativo", p.suframaEmitenteAtivo)
        .texto("cadastro_suframa_destinatario", p.suframaDestinatario)
        .texto("cadastro_suframa_destinatario_ativo", p.suframaDestinatarioAtivo)
        .logico("fornecimento_alimentacao", false)
        .membro("itens", itens);
    return {pedido.json(), {}};
}

namespace {

HttpRequest requisicao(const QByteArray &corpo, const QString &endereco, const QString &caFile, int timeoutMs)
{
    HttpRequest r;
    r.method = "POST";
    QString base = endereco.trimmed();
    // The address may be configured with or without a final slash; the path is appended to either
    // form.
    if (!base.endsWith(u'/'))
        base += u'/';
    r.url = base + ClassificacaoIBSCBS::Caminho();
    r.setHeader("Content-Type", "application/json");
    r.body = corpo;
    r.caFile = caFile;
    r.timeoutMs = timeoutMs;
    // A redirect is not followed, so the request body goes only to the configured address; the
    // redirect status is then reported as any other status but 200.
    r.followRedirects = false;
    return r;
}

// Three outcomes share one text: no complete reply gives ERRO_CONEXAO, status 200 gives the body
// unchanged, and any other status gives ERRO_API followed by the body, which may hold the
// service's explanation.
QString resultado(const HttpResponse &resposta)
{
    if (!resposta.completed)
        return u"ERRO_CONEXAO: Servidor de simulação não respondeu."_s;
    if (resposta.status == 200)
        return QString::fromUtf8(resposta.body);
    return u"ERRO_API: "_s + QString::fromUtf8(resposta.body);
}

} // namespace

QString ClassificacaoIBSCBS::Enviar(const QByteArray &corpo, const QString &endereco, const QString &caFile,
                                    int timeoutMs)
{
    if (endereco.trimmed().isEmpty())
        return u"ERRO_INESPERADO: O endereço do serviço de classificação não está configurado."_s;
    // Exceptions end here as a text, so a caller handles a failed call the same way as a refused
    // one.
    try {
        return resultado(HttpClient::perform(requisicao(corpo, endereco, caFile, timeoutMs)));
    } catch (const std::exception &e) {
        return u"ERRO_INESPERADO: "_s + QString::fromUtf8(e.what());
    }
}

void ClassificacaoIBSCBS::EnviarAsync(const QByteArray &corpo, const QString &endereco, QObject *contexto,
                                      std::function<void(const QString &)> pronto, const QString &caFile)
{
    // With no address, pronto is called at once, before this method returns. Callers must
    // therefore have finished their own preparation before calling. Enviar makes the same test and
    // supplies the message without any network access.
    if (endereco.trimmed().isEmpty()) {
        pronto(Enviar(corpo, endereco, caFile));
        return;
    }
    HttpClient::start(requisicao(corpo, endereco, caFile, 30000), contexto,
                      [pronto = std::move(pronto)](const HttpResponse &r) { pronto(resultado(r)); });
}

// Replaces the invoice's IBS/CBS totals with sums over the rows matched in this answer. A row
// whose entry has another number or product code keeps its values and adds nothing to the sums. An
// empty "itens" array still counts as applied and leaves the totals at zero.
bool ClassificacaoIBSCBS::Aplicar(RegrasDaNota &regras, const QString &resposta)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject() || !doc.object().value(u"itens"_s).isArray())
        return false;
    const QJsonArray entradas = doc.object().value(u"itens"_s).toArray();
    TotaisIBSCBS somas;
    // Stops at the shorter of the two lists, so surplus entries are ignored and surplus rows are
    // left alone.
    for (std::size_t k = 0; k < regras.itens.size() && k < std::size_t(entradas.size()); ++k) {
        ItemDaNota &it = regras.itens[k];
        {
            const QJsonObject e = entradas.at(qsizetype(k)).toObject();
            if (e.value(u"item"_s).toInteger() == qint64(k + 1) && e.value(u"cditem"_s).toInteger() == it.cditem) {
                // The row is filled field by field, so a copy is kept: if reading fails half-way,
                // the row returns to its former state and is left out of the sums.
                const ItemDaNota antes = it;
                try {
                    const QJsonObject r = e.value(u"resultado"_s).toObject();
                    it.cstIbsCbs = r.value(u"cst_ibs_cbs"_s).toVariant().toString();
                    it.cclassTrib = r.value(u"cclass_trib"_s).toVariant().toString();
                    it.aliqIbs = lerValor(r.value(u"ibs"_s).toObject().value(u"aliquota"_s));
                    it.aliqCbs = lerValor(r.value(u"cbs"_s).toObject().value(u"aliquota"_s));
                    // The base is price times quantity less the row's discount amount, and is set
                    // only when there is an IBS rate. Otherwise the row keeps the base it had,
                    // which is why the sum below repeats this test.
                    if (it.aliqIbs > Currency())
                        it.baseIbsCbs = cur(it.preco * dec(it.qtde)) - it.vDesc;
                    for (const QJsonValue f : r.value(u"fundamentos_gerais"_s).toArray()) {
                        const QJsonObject fo = f.toObject();
                        if (fo.value(u"regra"_s).toString() == u"CATEGORIA NCM"_s) {
                            const QString motivo = fo.value(u"motivo"_s).toString();
                            // Keeps what follows the first equals sign, so a reason "categoria=X"
                            // gives X; without the sign the whole reason is kept. If several
                            // entries carry this rule, the last one wins.
                            const qsizetype igual = motivo.indexOf(u'=');
                            it.categoriaNcm = igual < 0 ? motivo : motivo.mid(igual + 1);
                        }
                    }
                    const QJsonObject g = r.value(u"xml"_s).toObject().value(u"imposto"_s).toObject()
                                              .value(u"ibscbs"_s).toObject().value(u"gIBSCBS"_s).toObject();
                    // The two amounts sit at different depths: vIBS directly in gIBSCBS, vCBS one
                    // level further down in gCBS. A missing level reads as an empty object and
                    // ends as zero.
                    it.vIBS = lerValor(g.value(u"vIBS"_s));
                    it.vCBS = lerValor(g.value(u"gCBS"_s).toObject().value(u"vCBS"_s));
                    it.beneficioZfmIbsZero = lerBooleano(r, u"beneficio_zfm_ibs_zero"_s);
                    it.produzidoEmitente = lerBooleano(r, u"produzido_emitente"_s);
                    it.ncmBeneficiadoZfm = lerBooleano(r, u"ncm_beneficiado_zfm"_s);
                } catch (const std::exception &) {
                    it = antes;
                    continue;
                }
                somas.ibs += it.vIBS;
                somas.cbs += it.vCBS;
                if (it.aliqIbs > Currency())
                    somas.base += it.baseIbsCbs;
            }
        }
    }
    regras.totaisIBSCBS = somas;
    return true;
}

} // namespace vx::nfe
