/*
 * Turns a sales order received as JSON into a recorded and sent invoice. The payload supplies the
 * order's key and its items, while the header values come from the stored sale, company and
 * customer. Number, order, invoice and item rows are written in one transaction, and sending
 * starts only after it is committed, so a failed sending leaves a row that a later call can pick
 * up. If the sending is refused as a duplicate, the authorised XML is fetched, saved to disk and
 * recorded in the same row. The component's list of notes is shared working space that the
 * recovery clears and reloads.
 */
#include "fiscal/nfe/envio/NotaDoPedidoJson.h"
#include "core/util/VendrixHome.h"
#include "fiscal/nfe/envio/NumeracaoDaNota.h"

#include "core/db/Session.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_ITNFS.h"
#include "core/entities/TT_NFS.h"
#include "core/entities/TT_VENDAS.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/envio/EnvioDaNotaFiscal.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/component/WebServices.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSqlQuery>

namespace vx::nfe {

using vx::Currency;
using namespace Qt::StringLiterals;

namespace {

// A member of an entity serialised by property name: the producer writes
// them in camel case, so the name is found without regard to case.
QJsonValue membro(const QJsonObject &o, const char *nome)
{
    // The first key that matches wins. A missing member comes back as a null value, which the
    // callers read as 0, a zero amount or an empty text.
    const QString n = QString::fromLatin1(nome);
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key().compare(n, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// Amounts may come as JSON numbers or as text; text that does not parse counts as zero instead of
// stopping the order.
Currency moeda(const QJsonValue &v)
{
    if (v.isString())
        return Currency::parseInvariant(v.toString().trimmed()).value_or(Currency());
    return Currency::fromDouble(v.toDouble());
}

// A code sent as a number still becomes text: 102 gives "102".
QString texto(const QJsonValue &v) { return v.isString() ? v.toString() : v.toVariant().toString(); }

// One item line of the payload, converted in full before the database is touched.
struct ItemDoPedido
{
    int registro = 0, cditem = 0, empitem = 0;
    QString deitem, und, codcst, obs, obs2;
    Currency preco, qtde, peso, custo, icms, picms, restIcms;
};

// An invoice is confirmed when it has both key and protocol and is not cancelled ("C"). A row that
// does not exist answers false.
bool confirmada(Session &s, int autocod)
{
    QSqlQuery q = s.exec(u"SELECT IDNOTA, NRPROTOCOL, ST FROM T_NFS WHERE AUTOCOD = ?"_s, {autocod});
    return q.next() && !q.value(0).toString().trimmed().isEmpty() && !q.value(1).toString().trimmed().isEmpty() &&
           q.value(2).toString().trimmed().toUpper() != u"C"_s;
}

// 204 is the refusal of a repeated note, 539 that of a repeated number under a different access
// key.
bool duplicidade(int cStat) { return cStat == 204 || cStat == 539; }

} // namespace

TNotaDoPedidoJson::TNotaDoPedidoJson(Session &session, TVIVoNFe &componente, TDMEnvioDeNotaFiscal &envio,
                                     const TT_EMP &empresaAtual, const TT_USERS &usuario, const TT_CONFIG &config,
                                     const Clock &relogio, QString computador, bool descontoItem)
    : m_session(session), m_componente(componente), m_envio(envio), m_empresaAtual(empresaAtual), m_usuario(usuario),
      m_config(config), m_relogio(relogio), m_computador(std::move(computador)), m_descontoItem(descontoItem)
{
}

// Returns the AUTOCOD of the T_NFS row, and only once it was sent or recovered; otherwise it
// throws. Errors raised before the transaction leave the database unchanged. An error while
// sending leaves order and invoice recorded, and calling again with the same order resumes through
// the number kept in the sale.
int TNotaDoPedidoJson::GerarNotaFiscalPorPedidoJSON(const QString &JsonPedido)
{
    if (JsonPedido.trimmed().isEmpty())
        throw Error(u"Nenhum payload do pedido foi informado."_s);
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(JsonPedido.toUtf8(), &erro);
    // Valid JSON whose root is an array is refused as well, since the header is looked up by name.
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw Error(u"Json do pedido invalido."_s);
    const QJsonObject raiz = doc.object();
    if (!raiz.value(u"venda"_s).isObject())
        throw Error(u"Json do pedido sem cabecalho de venda."_s);
    if (!raiz.value(u"itens"_s).isArray())
        throw Error(u"Json do pedido sem itens."_s);
    const QJsonValue chave = membro(raiz.value(u"venda"_s).toObject(), "AUTOCOD_V");
    // The key must be a JSON number; the same digits sent as text are refused.
    if (!chave.isDouble())
        throw Error(u"Nao foi possivel desserializar o pedido selecionado."_s);
    // The whole list is read first, so a malformed item stops the order before any query runs.
    std::vector<ItemDoPedido> itens;
    for (const QJsonValue &v : raiz.value(u"itens"_s).toArray()) {
        if (!v.isObject())
            throw Error(u"Nao foi possivel desserializar o pedido selecionado."_s);
        const QJsonObject o = v.toObject();
        ItemDoPedido i;
        i.registro = membro(o, "REGISTRO").toInt();
        i.cditem = membro(o, "CDITEM_IV").toInt();
        i.empitem = membro(o, "EMPITEM").toInt();
        i.deitem = texto(membro(o, "DEITEM_IV"));
        i.und = texto(membro(o, "UNDITEM_IV"));
        i.codcst = texto(membro(o, "CODCST_IV"));
        i.obs = texto(membro(o, "OBS"));
        i.obs2 = texto(membro(o, "OBS2"));
        i.preco = moeda(membro(o, "PRECVEN_IV"));
        i.qtde = moeda(membro(o, "QTDESOL_IV"));
        i.peso = moeda(membro(o, "PESOBR_IV"));
        i.custo = moeda(membro(o, "CUSTO_IV"));
        i.icms = moeda(membro(o, "ICMS"));
        i.picms = moeda(membro(o, "PICMS_IV"));
        i.restIcms = moeda(membro(o, "REST_ICMS_IV"));
        itens.push_back(i);
    }
    // An empty array passes the array test above and is caught here; the discount sharing below
    // also counts on there being a last item.
    if (itens.empty())
        throw Error(u"O pedido selecionado nao possui itens para faturar."_s);

    auto consulta = orm::TSimpleQuery::New(m_session);
    TT_VENDAS venda;
    // From here on the sale's values come from this row, so header amounts in the payload have no
    // effect.
    if (!orm::TSimpleDAO<TT_VENDAS>(consulta).findByKey(chave.toInt(), venda))
        throw Error(u"Pedido de venda nao encontrado na base de dados."_s);
    if (venda.STATUS_V().trimmed().toUpper() == u"C"_s)
        throw Error(u"Nao e permitido emitir ou enviar nota para pedido cancelado."_s);
    TT_EMP empresa;
    if (!orm::TSimpleDAO<TT_EMP>(consulta).findByKey(venda.CDEMP_V(), empresa))
        throw Error(u"Empresa do pedido nao foi encontrada."_s);
    TT_CLI cliente;
    if (!orm::TSimpleDAO<TT_CLI>(consulta).findByKey(venda.CDCLI_V(), cliente))
        throw Error(u"Cliente do pedido nao foi encontrado."_s);

    // The configured counter customer gets the NFC-e settings; any other customer gets those of
    // the NF-e.
    const bool consumidor = venda.CDCLI_V() == m_config.CODCONS();
    int modelo = 0;
    QString serie, tipo;
    if (consumidor) {
        // Only the model falls back on the current company; the series is the order's company's
        // own.
        modelo = empresa.MODELONFC() > 0 ? empresa.MODELONFC() : m_empresaAtual.MODELONFC();
        serie = QString::number(empresa.SERIENFC());
        tipo = u"NFC"_s;
    } else {
        modelo = empresa.MODELO() > 0 ? empresa.MODELO() : 55;
        serie = empresa.SERIENFE().trimmed();
        tipo = u"NFE"_s;
    }
    // Bites only on the NF-e side, because a number turned into text is never empty: an NFC-e
    // series of 0 passes as "0".
    if (serie.isEmpty())
        throw Error(u"Serie da nota fiscal nao esta configurada para a empresa."_s);
    // The authorities refuse an NFC-e whose recipient is a company.
    QString documento;
    // For the counter customer only the sale's CPFNFC counts; the register's document is left out.
    for (QChar c : venda.CPFNFC() + (consumidor ? QString() : cliente.CNPJ_CPFCLI()))
        if (c.isDigit())
            documento += c;
    // Fourteen digits are a CNPJ; a CPF has eleven and passes.
    if (modelo == 65 && documento.size() == 14)
        throw Error(u"O comprador é identificado por CNPJ: a NFC-e não aceita esse destinatário. Emita a NF-e."_s);

    // The same rule as confirmada, applied to every invoice of the order. A null ST counts as
    // active, and a cancelled or unconfirmed invoice does not block the order.
    if (m_session
            .scalar(u"SELECT COUNT(*) FROM T_NFS WHERE NRVEN = ? AND EMPVEN = ? AND COALESCE(ST, 'A') <> 'C'"
                    " AND TRIM(COALESCE(IDNOTA, '')) <> '' AND TRIM(COALESCE(NRPROTOCOL, '')) <> ''"_s,
                    {venda.NRVEN_V(), venda.CDEMP_V()})
            .toInt() > 0)
        throw Error(u"O pedido selecionado ja possui nota fiscal confirmada."_s);

    // An order that already carries its number goes on with its invoice.
    bool ok = false;
    // Both ok and the number are used again below, where they decide whether a new number is
    // drawn.
    const int numeroDoPedido = venda.NRNFVEN_V().trimmed().toInt(&ok);
    if (ok && numeroDoPedido > 0) {
        // The newest row wins when several share the number. Without a row MAX gives null, read as
        // 0, and the order goes on to a new invoice under its own number.
        const int existente =
            m_session
                .scalar(u"SELECT MAX(AUTOCOD) FROM T_NFS WHERE MODELO = ? AND SERIE = ? AND NUMNF = ? AND CDEMP = ?"_s,
                        {QString::number(modelo), serie, numeroDoPedido, empresa.CDEMP()})
                .toInt();
        if (existente > 0) {
            // The earlier check searched by order; this one looks at the row found by number,
            // which may belong to another order.
            if (confirmada(m_session, existente))
                throw Error(u"A nota fiscal encontrada ja esta confirmada."_s);
            // The recorded row is sent as it stands; the items of this payload are not written to
            // it.
            enviar(existente, u"Nao foi possivel enviar a nota fiscal ja existente."_s);
            return existente;
        }
    }

    const QDateTime agora = m_relogio.now();
    // The invoice's day and exit time are the shop's clock's.
    const QDateTime naLoja = dfe::FusoHorario::NaUF(empresa.ESTEMP(), agora);
    // Half past midnight on the 2nd in Brasília is still 23:30 on the 1st in Manaus, so a shop
    // there gets the 1st as its invoice day.
    const QDateTime hoje(naLoja.date(), QTime(0, 0));
    TT_NFS nota;
    {
        // All writes down to the commit belong together: an item missing from T_ITENS throws
        // before the commit is reached, in the middle of the lines.
        Transaction tx(m_session);
        int numero = numeroDoPedido;
        if (!ok || numero <= 0) {
            // A new number is drawn only when the order has none that is usable; the last number
            // handed over is the one the company keeps for that model.
            numero = int(NumeracaoDaNota::Proximo(m_session, empresa.CDEMP(), modelo, serie,
                                                  modelo == 65 ? empresa.ULTNFC() : empresa.ULTNFEMP()));
        }
        QString cfop = u"5102"_s;
        // The sale stores the key of a T_CFOP row, not the code itself. No key, no row or a blank
        // code leaves 5102.
        if (venda.CDCFOP() > 0) {
            const QString codigo =
                m_session.scalar(u"SELECT CDCFOP FROM T_CFOP WHERE AUTOCOD = ?"_s, {venda.CDCFOP()}).toString().trimmed();
            if (!codigo.isEmpty())
                cfop = codigo;
        }
        // Writing the number into the order is what lets a later call find this invoice if the
        // sending fails.
        m_session.command(u"UPDATE T_VENDAS SET DTSTAT_V = ?, NRNFVEN_V = ?, TPVEN_V = 'NF', EMISNF_V = ?"
                          " WHERE AUTOCOD_V = ?"_s,
                          {hoje, QString::number(numero), hoje, venda.AUTOCOD_V()});
        if (m_config.EFETIVAPEDNANF() == u"S"_s)
            m_session.command(u"UPDATE T_VENDAS SET STATUS_V = 'E', DTEFETIV = ? WHERE AUTOCOD_V = ?"_s,
                              {hoje, venda.AUTOCOD_V()});

        nota.SetOBSNOTA(venda.OBSVEN_V().trimmed());
        nota.SetOBSNOTA2(venda.OBSLONGPED().trimmed());
        nota.SetCDEMP(empresa.CDEMP());
        nota.SetNUMNF(numero);
        nota.SetSERIE(serie);
        nota.SetNRVEN(venda.NRVEN_V());
        nota.SetEMPCLI(cliente.CDEMP());
        nota.SetEMPVEN(venda.CDEMP_V());
        nota.SetCDCLI(cliente.CDCLI());
        nota.SetCDTRS(venda.CDTRSP_V().trimmed().toInt());
        nota.SetCFOP(cfop);
        nota.SetEMIS(hoje);
        nota.SetTIPONF(tipo);
        nota.SetDTSAI(hoje);
        nota.SetHRSAI(naLoja.toString(u"hh:mm"_s));
        nota.SetVLPRO(venda.TOTPRO_V());
        nota.SetVLDES(venda.VDESC_V());
        nota.SetVLFRE(venda.VLFRETE_V());
        nota.SetTPFRE(venda.TPFRE().trimmed());
        // The surcharge is not part of TOTVEN_V as used here: it is added to the invoice value and
        // also stored by itself in VLRACRESC.
        nota.SetVLNF(venda.TOTVEN_V() + venda.VLR_ACRESC());
        nota.SetPESO(venda.PESOVOL_V());
        // The sale's own user takes precedence; the current one only fills a blank.
        nota.SetCDUSU(venda.CODUSU_V().trimmed().isEmpty() ? m_usuario.CDUSU() : venda.CODUSU_V().trimmed());
        nota.SetCDFPG(venda.CDFPG_V());
        nota.SetNUMOF(venda.NRPEDCLI_V().trimmed());
        nota.SetST(u"A"_s);
        nota.SetMODELO(QString::number(modelo));
        nota.SetTIPONFE(1);
        nota.SetFINALIDADENFE(1);
        nota.SetENV(u"N"_s);
        nota.SetHOSTNAME(m_computador);
        nota.SetDATAINSERT(agora);
        nota.SetVLRACRESC(venda.VLR_ACRESC());
        nota.SetVLTROCO(venda.VLRTROCO());
        nota.SetCPFNFC(venda.CPFNFC().trimmed());
        // The header must be inserted before the lines, because they carry its AUTOCOD in CODNF.
        orm::TSimpleDAO<TT_NFS>(consulta).Insert(nota);

        const Currency produtos = venda.TOTPRO_V();
        // The order's discount as a percentage of its products: 10.00 on 200.00 gives 5. Products
        // of zero give 0 and avoid the division.
        const double s = produtos > Currency() ? venda.VDESC_V().toDouble() / produtos.toDouble() * 100.0 : 0.0;
        // This sum goes to PERDESC of each line, while the discount in money is shared by s alone.
        const Currency total = produtos > Currency()
                                   ? Currency::fromDouble(s) + venda.PDESCICMS_V() + venda.PDESCPIS_V() +
                                         venda.PDESCCOFINS_V()
                                   : Currency();
        // A Simples company gets ICMS on its lines only when the customer is marked with "S".
        const bool calculaIcms = empresa.REGFISC().trimmed() != u"SN"_s || cliente.CalcularIcmsST() == u"S"_s;
        Currency distribuido, base, icms;
        orm::TSimpleDAO<TT_ITNFS> linhas(consulta);
        for (std::size_t k = 0; k < itens.size(); ++k) {
            const ItemDoPedido &i = itens[k];
            QSqlQuery p = m_session.exec(u"SELECT UNDVEN, PESOBR, CLASFIS, CCLASSTRIB, cst_ibs_cbs_padrao FROM T_ITENS"
                                         " WHERE CDITEM = ?"_s,
                                         {i.cditem});
            if (!p.next())
                throw Error(u"Item %1 nao encontrado."_s.arg(i.cditem));
            // Cut to cents, not rounded: 3 at 1.999 make 5.997 and count as 5.99.
            const Currency g = (i.preco * i.qtde).truncated(2);
            Currency d;
            const Currency bruto = Currency::fromDouble(s / 100.0 * g.toDouble());
            // The last line takes what is left, so the shares add up exactly to the order's
            // discount: 1.00 over three lines of 10.00 gives 0.33, 0.33 and 0.34.
            if (k + 1 == itens.size())
                d = venda.VDESC_V() - distribuido;
            else if (bruto > Currency())
                d = bruto.truncated(2);
            distribuido += d;
            Currency v, b;
            // The base is worked back from the tax: 18.00 at 18 per cent gives 100.00. Without a
            // positive rate and tax both stay zero, which also keeps the division from meeting a
            // zero rate.
            if (calculaIcms && i.picms > Currency() && i.icms > Currency()) {
                v = i.icms;
                b = (v * 100 / i.picms).roundedHalfEven(2);
            }
            // The payload's unit weight comes first and the product register's fills in; the line
            // stores it multiplied by the quantity.
            const Currency pesoUnitario = i.peso > Currency() ? i.peso : Currency::fromVariant(p.value(1));
            TT_ITNFS l;
            l.SetCDITEM(i.cditem);
            l.SetDEITEM(i.deitem.trimmed());
            l.SetUND(i.und.trimmed().isEmpty() ? p.value(0).toString().trimmed() : i.und.trimmed());
            l.SetQTDE(i.qtde);
            l.SetPRECO(i.preco.toDouble());
            l.SetPERDESC(total);
            l.SetvDesc(d.toDouble());
            l.SetPICMS(i.picms);
            l.SetCODCST(i.codcst.trimmed());
            // One base feeds three columns of the line, so they have to change together.
            l.SetbcICMS(b.toDouble());
            l.SetBASE(b);
            l.SetbcalcItNFs(b.toDouble());
            l.SetvICMS(v.toDouble());
            // The line's value net of its share of the discount.
            l.SetvlContItNFs((g - d).toDouble());
            l.Setrest_icmsItNFs(i.restIcms.toDouble());
            const QString clasfis = p.value(2).toString().trimmed();
            // A product without classification is recorded as "0", not as blank.
            l.SetCODCLA(clasfis.isEmpty() ? u"0"_s : clasfis);
            l.SetPESO(pesoUnitario * i.qtde);
            l.SetCFOP(cfop);
            l.Set_NRVEN(venda.NRVEN_V());
            l.SetEMPVEN(venda.CDEMP_V());
            l.SetEMPITEM(i.empitem);
            l.SetMODELO(modelo);
            l.SetREGITSVEN(i.registro);
            l.SetINFOADIC2(i.obs2.trimmed());
            l.SetCUSTO(i.custo);
            l.SetOBS(i.obs.trimmed());
            l.SetCDEMP(empresa.CDEMP());
            l.SetNUMNF(numero);
            l.SetSERIE(serie);
            l.SetCODNF(nota.AUTOCOD());
            l.Set_CDCLI(cliente.CDCLI());
            l.Setuf_origem(empresa.ESTEMP().trimmed());
            l.Setuf_destino(cliente.ESTCLI().trimmed());
            l.Setregime_emitente(empresa.REGFISC().trimmed());
            l.Settipo_destinatario(cliente.TIPOCLI().trimmed());
            l.Setcclass_trib(p.value(3).toString().trimmed());
            l.Setcst_ibs_cbs(p.value(4).toString().trimmed());
            // The year is taken from the shop's local date, like the issue date, so both agree
            // around New Year.
            l.Setano_emissao(naLoja.date().year());
            linhas.Insert(l);
            m_session.command(u"UPDATE T_ITSVEN SET ITEMTRANSF = 'T' WHERE REGISTRO = ?"_s, {i.registro});
            base += b;
            icms += v;
        }
        // The header was inserted before its lines were worked out, so the base and ICMS totals
        // are written afterwards, as the sums of the line values.
        m_session.command(u"UPDATE T_NFS SET BASE = ?, ICMS = ? WHERE AUTOCOD = ?"_s,
                          {base.toVariant(), icms.toVariant(), nota.AUTOCOD()});
        // Inside the transaction, so the company's last number moves only together with the
        // invoice that uses it.
        NumeracaoDaNota::AtualizarUltimaDaEmpresa(m_session, empresa.CDEMP(), modelo, numero);
        tx.commit();
    }
    // The row is read again after the commit, so one confirmed in the meantime is not sent a
    // second time.
    if (confirmada(m_session, nota.AUTOCOD()))
        throw Error(u"A nota fiscal gerada ja esta confirmada."_s);
    enviar(nota.AUTOCOD(), u"Nao foi possivel enviar a nota fiscal gerada."_s);
    return nota.AUTOCOD();
}

void TNotaDoPedidoJson::enviar(int autocod, const QString &falha)
{
    // A successful sending ends here; the rest deals with a refusal.
    if (m_envio.EnviarNotaFiscal(autocod, m_descontoItem, true))
        return;
    // The issuing run already asked the protocol query for a duplicate; the
    // national distribution is the last way to the authorised document.
    if (duplicidade(m_envio.UltimoResultado().cStat) && recuperarDuplicada(autocod))
        return;
    throw Error(falha);
}

QString TNotaDoPedidoJson::daDistribuicao(const QString &cnpj, const QString &chave)
{
    // The query starts from sequence 0 and is made once, so a note outside the batch returned is
    // not found.
    m_componente.DistribuicaoDFePorUltNSU(m_componente.Configuracoes().WebServices().UFCodigo(), cnpj, u"0"_s);
    // Only the full document with its protocol will do, not a summary. The key is searched with
    // its "NFe" prefix, as it stands in the document's Id.
    for (const auto &doc : m_componente.WebServices().DistribuicaoDFe.retDistDFeInt().docZip)
        if (doc.schema == TSchemaDFe::schprocNFe && doc.XML.contains(u"NFe"_s + chave, Qt::CaseInsensitive))
            return doc.XML;
    return {};
}

QString TNotaDoPedidoJson::protocoloDaNFCe(const TT_NFS &nota, const TT_EMP &empresa, const QString &chave)
{
    // The national distribution holds no NFC-e: the state's consultation of
    // the key gives its protocol, joined to the signed copy of that key the
    // send kept (the row's file, the signed copies, the contingency folder).
    const QString base = TDMEnvioDeNotaFiscal::PastaBase(empresa, nota);
    // Tried in this order: the file recorded in the row first, then the two folders named by key.
    const QStringList copias = {nota.XML().trimmed(),
                                QDir(QDir(base).filePath(u"ProcNfe"_s)).filePath(chave + u"-nfe.xml"_s),
                                QDir(QDir(base).filePath(u"Contigencia"_s)).filePath(chave + u"-nfe.xml"_s)};
    TNotasFiscais &notas = m_componente.NotasFiscais();
    // The loop ends with the list holding exactly the note of this key, or empty. The break skips
    // the final Clear, and the test after the loop relies on that.
    for (const QString &copia : copias) {
        if (copia.isEmpty() || !QFileInfo::exists(copia))
            continue;
        notas.Clear();
        try {
            // A file with several notes, or with the note of another key, is rejected even if it
            // loads.
            if (notas.LoadFromFile(copia) && notas.Count() == 1 &&
                notas[0].NumID().compare(chave, Qt::CaseInsensitive) == 0)
                break;
        } catch (const std::exception &) {
            // A copy that cannot be read is no copy of this key.
        }
        notas.Clear();
    }
    if (notas.Count() == 0)
        return {};
    TNFeConsulta &consulta = m_componente.WebServices().Consulta;
    // Clears the previous answer, so that the status tested below belongs to this key.
    consulta.Clear();
    consulta.setNFeChave(notas[0].NumID());
    const bool processada = consulta.Executar();
    // All three must hold: the call succeeded, its status means processed, and the loaded note
    // itself counts as confirmed. Otherwise the empty text makes the caller raise its error.
    if (!processada || !TVIVoNFe::CstatProcessado(consulta.cStat()) || !notas[0].Confirmada())
        return {};
    return notas[0].XMLOriginal();
}

// Throws at each step that fails, and changes the row only at the end, so a failed recovery leaves
// it as it was.
bool TNotaDoPedidoJson::recuperarDuplicada(int autocod)
{
    TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(m_session)).Find(autocod);
    QString chave = nota.IDNOTA().trimmed();
    // A row that never received its key falls back on the one reported by the last sending, so
    // this must run before another sending replaces that result.
    if (chave.isEmpty())
        chave = m_envio.UltimoResultado().chave.trimmed();
    if (chave.isEmpty())
        throw Error(u"Nao foi possivel identificar a chave da nota duplicada."_s);
    TT_EMP empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(m_session)).Find(nota.CDEMP());
    QString cnpj;
    for (QChar c : empresa.CNPJEMP())
        if (c.isDigit())
            cnpj += c;
    // Must precede both queries: the distribution reads the state code from the component's
    // configuration.
    m_envio.ConfigurarVIVoNFe(nota, false, false);
    const bool nfce = nota.MODELO().trimmed() == u"65"_s;
    const QString xml = nfce ? protocoloDaNFCe(nota, empresa, chave) : daDistribuicao(cnpj, chave);
    if (xml.isEmpty())
        throw Error(u"Nao foi possivel baixar o XML da nota na SEFAZ."_s);
    TNotasFiscais &notas = m_componente.NotasFiscais();
    // The NFC-e path leaves its copy in the shared list; without this the recovered note would not
    // be the first one read below.
    notas.Clear();
    if (!notas.LoadFromString(xml) || notas.Count() == 0)
        throw Error(u"Nao foi possivel carregar o XML recuperado da SEFAZ."_s);
    const QString base = nota.MODELO().trimmed() == u"65"_s ? VendrixHome::folder(empresa.CAMINHONFC(), u"NFC"_s)
                                                            : VendrixHome::folder(empresa.CAMINHONFE(), u"NFE"_s);
    const QString pasta = QDir(base).filePath(u"enviados"_s);
    QDir().mkpath(pasta);
    const QString arquivo = QDir(pasta).filePath(chave + u"-nfe.xml"_s);
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier file of
    // the same name intact.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml.toUtf8()) < 0 || !f.commit())
        throw Error(u"Não foi possível gravar o XML recuperado em %1."_s.arg(arquivo));
    // The row is filled in after the file is on disk, so its XML path never names a file that was
    // not written. With key and protocol set, confirmada answers true from then on.
    nota.SetIDNOTA(chave);
    nota.SetNRPROTOCOL(notas[0].NFe().procNFe.nProt);
    nota.SetENV(u"S"_s);
    nota.SetXML(arquivo);
    // The sending date is the moment of recovery, not that of the original authorisation.
    nota.SetDTENVIO(m_relogio.now());
    orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(m_session)).Update(nota);
    return true;
}

} // namespace vx::nfe
