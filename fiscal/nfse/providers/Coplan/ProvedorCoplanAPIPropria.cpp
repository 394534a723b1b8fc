/*
 * Carries the national DPS layout over a city system's own SOAP API, for the single send, the
 * synchronous batch, the query by DPS and the cancellation. Each request method fills
 * ArquivoEnvio, the transport wraps it using a fixed table of operations and cleans the reply, and
 * the matching reply method reads the resulting XML. Reply methods collect the service's messages
 * first, because the errors found there decide whether a missing note or confirmation is reported
 * as one more error. Sending relies on the national base class to produce the signed DPS and then
 * repackages them.
 */
#include "fiscal/nfse/providers/Coplan/ProvedorCoplanAPIPropria.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ChecagensDoPedido.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/layouts/nacional/IdentificadoresNacionais.h"
#include "fiscal/nfse/providers/comum/ConferenciaDoPedido.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

// The operations of the API: action, wrapper and request element, and the
// reply element inside "outputXML".
struct OperacaoCoplan
{
    // Pointers to UTF-16 literals, which live for the whole program and let the table be
    // constexpr; the transport converts them to QString when it uses them.
    const char16_t *palavra, *acao, *envelope, *pedido;
};
// The action and the wrapper do not follow one prefix rule from operation to operation, so each
// name is spelled out in full instead of being built from the word.
constexpr OperacaoCoplan kOperacoes[] = {
    {u"GERARNFSE", u"Tributarioaction/ANFSE_WEB.GERARNFSE", u"nfse_web.GERARNFSE", u"Gerarnfserequest"},
    {u"RECEPCIONARLOTEDPSSINCRONO", u"Tributarioaction/ANFSE_WEB.RECEPCIONARLOTEDPSSINCRONO",
     u"nfse_web.RECEPCIONARLOTEDPSSINCRONO", u"Recepcionarlotedpssincronorequest"},
    {u"CONSULTARNFSEPORDPS", u"Tributarioaction/ANFSE_WS.CONSULTARNFSEPORDPS", u"nfse_ws.CONSULTARNFSEPORDPS",
     u"Consultarnfsepordpsrequest"},
    {u"CANCELARNFSE", u"Tributarioaction/ANFSE_WEB.CANCELARNFSE", u"nfse_ws.CANCELARNFSE", u"Cancelarnfserequest"},
};

const OperacaoCoplan &operacao(const QString &palavra)
{
    // The match is exact, case included. A word that is in the definition but not in this table
    // ends in the exception below, before any envelope is built.
    for (const OperacaoCoplan &o : kOperacoes)
        if (palavra == QStringView(o.palavra))
            return o;
    throw EVIVoNFSeException(u"Operação %1 não oferecida pela API da Coplan."_s.arg(palavra));
}

// Every version other than ve100 is sent as "1.01".
QString versaoDoLeiaute(TVersaoNFSe v) { return v == TVersaoNFSe::ve100 ? u"1.00"_s : u"1.01"_s; }

const TVIVoXmlNode *filho(const TVIVoXmlNode *n, const QString &nome)
{
    // Null in gives null out, so calls can be nested along a path, as in filho(filho(inf, "DPS"),
    // "infDPS"), without a test at each level.
    return n ? n->Childrens().FindAnyNs(nome) : nullptr;
}

} // namespace

// The version is read from the parameter c, not through the inherited accessors: the base object
// does not exist yet while its own arguments are being computed.
TVIVoNFSeProviderCoplanAPIPropria::TVIVoNFSeProviderCoplanAPIPropria(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl,
                                                                     const vx::IniFile &d)
    : TVIVoNFSeProviderPadraoNacional(
          c, ssl, DefinicaoOuPadrao(d, DefinicaoPadrao(versaoDoLeiaute(c.Geral().Versao))))
{
    // This is the default mode; PrepararEmitir still builds a batch when the request itself asks
    // for meLoteSincrono.
    ConfigGeral().ModoEnvio = TmodoEnvio::meUnitario;
    // A synchronous batch takes several DPS.
    ConfigGeral().NumMaxRpsEnviar = 50;
}

QString TVIVoNFSeProviderCoplanAPIPropria::DefinicaoPadrao(const QString &versao)
{
    // The definition is made of two parts: a generated header with the version, the SOAP kind and
    // the services offered, then an embedded text looked up by this class name. Renaming the key
    // means renaming the embedded entry too.
    return CabecalhoDaDefinicao(versao, u"soap11"_s, u"EnviarUnitario,EnviarLoteSincrono,ConsultarRps,CancelarNfse"_s)
           + DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderCoplanAPIPropria"));
}

void TVIVoNFSeProviderCoplanAPIPropria::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderCoplanAPIPropria>(u"TVIVoNFSeProviderCoplanAPIPropria"_s);
}

QString TVIVoNFSeProviderCoplanAPIPropria::Namespace()
{
    // This value is bound to the "trib1" prefix of the envelope. The messages inside the CDATA
    // carry the national namespace instead.
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    return producao ? u"Tributario_PRODUCAO_FULL"_s : u"TributarioGx16New"_s;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderCoplanAPIPropria::CriarTransporte()
{
    Ssl().UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    // Resolved once and copied into the lambda, which therefore does not depend on this provider
    // object afterwards.
    const QString servico = Namespace();
    return std::make_unique<TransporteSoapDaCidade>(
        Ssl(),
        [servico](const ChamadaNFSe &c) {
            // The lookup comes first, so an operation outside the table throws before any text is
            // assembled.
            const OperacaoCoplan &o = operacao(c.Operacao);
            const QString w = u"trib:"_s + QString::fromUtf16(o.envelope), r = u"trib:"_s + QString::fromUtf16(o.pedido);
            DadosDoFio d;
            // Header and message travel as CDATA, so the service receives them as text and their
            // markup does not mix with that of the envelope.
            d.Mensagem = u"<"_s + w + u"><"_s + r + u"><trib1:nfseCabecMsg>"_s +
                         EmbalarMensagem(TPortador::CDATA, c.Cabecalho) + u"</trib1:nfseCabecMsg><trib1:nfseDadosMsg>"_s +
                         EmbalarMensagem(TPortador::CDATA, c.Mensagem) + u"</trib1:nfseDadosMsg></"_s + r + u"></"_s + w +
                         u'>';
            d.Acao = QString::fromUtf16(o.acao);
            d.NameSpaces = {u"xmlns:trib=\"Tributario\""_s, u"xmlns:trib1=\""_s + servico + u'"'};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &) {
            // The cleaning happens here, so the reply methods receive text that is ready to be
            // parsed.
            return LimparRetorno(TransporteSoapDaCidade::ConteudoPeloCaminho(corpo, {u"outputXML"_s}));
        });
}

// The empty body means this step adds no error and changes nothing in the response, whatever the
// service.
void TVIVoNFSeProviderCoplanAPIPropria::ValidarSchema(TNFSeWebserviceResponse &, const QString &) {}

QString TVIVoNFSeProviderCoplanAPIPropria::LimparRetorno(const QString &texto)
{
    // XML allows a declaration only at the very start of a document, so one left in the middle
    // after the CDATA is unwrapped would stop the parser. All of them are removed, from a copy of
    // the text. The pattern is static and so is compiled once.
    static const QRegularExpression declaracao(u"<\\?xml[^>]*\\?>"_s);
    QString t = RemoverCDATA(QString(texto).remove(declaracao));
    // Removed as plain text wherever it occurs, not as an attribute or element; the markup around
    // it stays.
    t.remove(u"GX_KB_Tributario_Tributario"_s);
    return t.trimmed();
}

QString TVIVoNFSeProviderCoplanAPIPropria::DpsParaOEnvelope(const QString &dps)
{
    // The declaration must go first, otherwise the first '>' found below would be the one that
    // ends it, and the real opening tag would survive.
    const QString semDeclaracao = RemoverDeclaracaoXml(dps).trimmed();
    const qsizetype fim = semDeclaracao.indexOf(u'>');
    // Replaces the whole opening tag, attributes included: <DPS versao="1.01" xmlns="..."><infDPS>
    // becomes <DPS><infDPS>. The enclosing request declares the namespace, so the elements stay in
    // it. A text with no '>' is returned as it is.
    return fim < 0 ? semDeclaracao : u"<DPS>"_s + semDeclaracao.mid(fim + 1);
}

QString TVIVoNFSeProviderCoplanAPIPropria::IdentificacaoDoEmitente()
{
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    // Punctuation is dropped before counting: 11 digits go out as Cpf, and any other length as
    // Cnpj.
    const QString doc = vx::TextFold::digitsOnly(e.CNPJ);
    QString t = u"<CpfCnpj>"_s + (doc.size() == 11 ? u"<Cpf>"_s + doc + u"</Cpf>"_s : u"<Cnpj>"_s + doc + u"</Cnpj>"_s) +
                u"</CpfCnpj>"_s;
    // A blank registration leaves the element out instead of sending it empty. The batch, the
    // query and the cancellation all use this block, so a change here reaches the three.
    if (!e.InscMun.trimmed().isEmpty())
        t += u"<InscricaoMunicipal>"_s + EscaparValor(e.InscMun.trimmed()) + u"</InscricaoMunicipal>"_s;
    return t;
}

QString TVIVoNFSeProviderCoplanAPIPropria::Prestador()
{
    return u"<Prestador>"_s + IdentificacaoDoEmitente() + u"</Prestador>"_s;
}

void TVIVoNFSeProviderCoplanAPIPropria::PrepararEmitir(TNFSeEmiteResponse &r)
{
    const bool lote = r.ModoEnvio == TmodoEnvio::meLoteSincrono;
    // Tested before the base class runs, so a batch without a number stops before anything is
    // signed or saved. The single send needs no number.
    if (lote && r.NumeroLote.trimmed().isEmpty()) {
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
        return;
    }
    // The national checks, signing and saving of every DPS.
    TVIVoNFSeProviderPadraoNacional::PrepararEmitir(r);
    // The base method reports failure through r.Erros, so this is what keeps a rejected note from
    // being put into a request.
    if (!r.Erros.isEmpty())
        return;
    TNotasFiscais &notas = NotasOuFalha();
    QString dps;
    for (int i = 0; i < notas.Count(); ++i)
        dps += DpsParaOEnvelope(notas.Items(i).XmlRps);
    dps.remove(u'\r').remove(u'\n');
    const QString ns = u" xmlns=\"http://www.sped.fazenda.gov.br/nfse\""_s;
    // Any mode but the synchronous batch takes this path: the DPS go straight under the root, with
    // no batch number, provider or count.
    if (!lote) {
        r.ArquivoEnvio = u"<GerarNfseEnvio"_s + ns + u'>' + dps + u"</GerarNfseEnvio>"_s;
        return;
    }
    // Escaped once and used in both places, so the attribute and the element agree: batch 15 gives
    // Id="Lote_15" and <NumeroLote>15</NumeroLote>. QuantidadeDps comes from the same collection
    // the loop above went through.
    const QString numero = EscaparValor(r.NumeroLote.trimmed());
    r.ArquivoEnvio = u"<EnviarLoteDpsSincronoEnvio"_s + ns + u" xmlns:ns2=\"http://www.w3.org/2000/09/xmldsig#\">"_s +
                     u"<LoteDps Id=\"Lote_"_s + numero + u"\" versao=\""_s + ConfigWebServices.VersaoDados + u"\">"_s +
                     u"<NumeroLote>"_s + numero + u"</NumeroLote>"_s + Prestador() + u"<QuantidadeDps>"_s +
                     QString::number(notas.Count()) + u"</QuantidadeDps><ListaDps>"_s + dps +
                     u"</ListaDps></LoteDps></EnviarLoteDpsSincronoEnvio>"_s;
}

void TVIVoNFSeProviderCoplanAPIPropria::LerMensagens(const TVIVoXmlNode &raiz, TNFSeWebserviceResponse &r)
{
    // Accepts two shapes of list: one with MensagemRetorno children, and one that holds Codigo and
    // Mensagem directly, in which case the list itself is the single entry. A null list gives no
    // entries, so callers need not test for it.
    auto entradas = [](const TVIVoXmlNode *lista) {
        QList<const TVIVoXmlNode *> itens;
        if (!lista)
            return itens;
        for (const TVIVoXmlNode *m : lista->Childrens().FindAllAnyNs(u"MensagemRetorno"_s))
            itens << m;
        if (itens.isEmpty())
            itens << lista;
        return itens;
    };
    // The target list matters because the callers test r.Erros. An entry with code "L000" and a
    // text becomes an alert and does not count as a failure, one with code "E10" and a text
    // becomes an error, and a code with nothing else is skipped.
    auto lerLista = [&](const TVIVoXmlNode *lista) {
        for (const TVIVoXmlNode *m : entradas(lista)) {
            const QString codigo = TextoDoFilho(m, u"Codigo"_s), texto = TextoDoFilho(m, u"Mensagem"_s),
                          correcao = TextoDoFilho(m, u"Correcao"_s);
            // An entry needs a code or a text to be a message, and a text
            // or a correction to say anything.
            if ((codigo.isEmpty() && texto.isEmpty()) || (texto.isEmpty() && correcao.isEmpty()))
                continue;
            (codigo.contains(u"L000"_s) ? r.Alertas : r.Erros).append({codigo, texto, correcao});
        }
    };
    // A lone MensagemRetorno under the root is a fallback, read only when its list is absent, so
    // the same message is not taken twice.
    const TVIVoXmlNode *lista = filho(&raiz, u"ListaMensagemRetorno"_s);
    lerLista(lista ? lista : filho(&raiz, u"MensagemRetorno"_s));
    lerLista(filho(&raiz, u"ListaMensagemRetornoLote"_s));
    // Entries of this list are alerts whatever their code, and a text is enough to keep them; one
    // without a text is dropped.
    for (const TVIVoXmlNode *m : entradas(filho(&raiz, u"ListaMensagemAlertaRetorno"_s)))
        if (const QString texto = TextoDoFilho(m, u"Mensagem"_s); !texto.isEmpty())
            r.Alertas.append({TextoDoFilho(m, u"Codigo"_s), texto, TextoDoFilho(m, u"Correcao"_s)});
}

void TVIVoNFSeProviderCoplanAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    TratarRespostaXml(r, [&](const TVIVoXmlNode &raiz) {
        // Must come before the tests below, which add their own error only when the service gave
        // none.
        LerMensagens(raiz, r);
        // Only the date part is kept: "2024-05-10T14:30:00" becomes 2024-05-10 at 00:00. Without
        // the element, r.Data keeps its value.
        if (const QString data = TextoDoFilho(&raiz, u"DataRecebimento"_s); !data.isEmpty())
            r.Data = QDateTime(QDate::fromString(data.left(10), Qt::ISODate), QTime(0, 0));
        r.Protocolo = TextoDoFilho(&raiz, u"Protocolo"_s);
        const TVIVoXmlNode *lista = filho(&raiz, u"ListaNfse"_s);
        // A rejected send has no list of notes. The service's own messages then explain it, and
        // X202 is added only when there are none.
        if (!lista) {
            if (r.Erros.isEmpty())
                r.Erro(u"X202"_s, u"Lista de NFSe não encontrada! (ListaNfse)"_s);
            return;
        }
        const auto notas = lista->Childrens().FindAllAnyNs(u"CompNfse"_s);
        if (notas.empty())
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        for (const TVIVoXmlNode *comp : notas) {
            const TVIVoXmlNode *nfse = filho(comp, u"NFSe"_s);
            // One entry without a note records an error but does not end the loop, so the other
            // notes of the batch are still attached.
            if (!nfse) {
                r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
                continue;
            }
            TNFSeResumoCollectionItem resumo;
            const TVIVoXmlNode *inf = filho(nfse, u"infNFSe"_s);
            // The note embeds the DPS it came from, and its number is what ties each result back
            // to the RPS that was sent.
            resumo.NumeroRps = TextoDoFilho(filho(filho(inf, u"DPS"_s), u"infDPS"_s), u"nDPS"_s);
            resumo.NumeroNota = anexarNFSe(nfse->OuterXml());
            // With several notes, r.NumeroNota ends up as the last one's; r.Resumos keeps one
            // entry per note.
            r.NumeroNota = resumo.NumeroNota;
            r.Resumos.append(resumo);
        }
    });
}

void TVIVoNFSeProviderCoplanAPIPropria::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    // The id the DPS went with, built whole or stopped: a cut one would
    // name another note.
    const nacional::TIdentificador id =
        nacional::MontarIdDPS(ConfigGeral().CodIBGE, e.CNPJ, r.NumeroRps.trimmed(), r.SerieRps.trimmed());
    // On an invalid id the reason comes from the builder itself, and ArquivoEnvio is left
    // unfilled.
    if (!id.Valido()) {
        r.Erro(u"X126"_s, id.Mensagem);
        return;
    }
    // The "DPS" prefix is written here, directly before id.Valor, so the builder's value has to
    // come without it.
    r.ArquivoEnvio = u"<ConsultarNfseDpsEnvio xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><IdentificacaoDPS>DPS"_s +
                     id.Valor + u"</IdentificacaoDPS>"_s + Prestador() + u"</ConsultarNfseDpsEnvio>"_s;
}

void TVIVoNFSeProviderCoplanAPIPropria::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    TratarRespostaXml(r, [&](const TVIVoXmlNode &raiz) {
        LerMensagens(raiz, r);
        const TVIVoXmlNode *comp = ProcurarElemento(&raiz, u"CompNfse"_s);
        const TVIVoXmlNode *nfse = filho(comp, u"NFSe"_s);
        // Here the missing note is an error of its own only when the service sent no error, so its
        // message is not buried under a generic one.
        if (!nfse) {
            if (r.Erros.isEmpty())
                r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        const TVIVoXmlNode *inf = filho(nfse, u"infNFSe"_s);
        // The verification code is the digits of the note's Id attribute: "NFS123" would give
        // "123". Without infNFSe it is empty.
        r.CodigoVerificacao = vx::TextFold::digitsOnly(inf ? inf->Attribute(u"Id"_s) : QString());
        // Unlike the reply to a send, the processing time is kept together with the date.
        if (const QString proc = TextoDoFilho(inf, u"dhProc"_s); !proc.isEmpty())
            r.Data = vx::dfe::StringToDateTimeFiscal(proc);
        // Replaces the number the query was made with by the one recorded in the returned note.
        r.NumeroRps = TextoDoFilho(filho(filho(inf, u"DPS"_s), u"infDPS"_s), u"nDPS"_s);
        r.NumeroNota = anexarNFSe(nfse->OuterXml());
    });
}

void TVIVoNFSeProviderCoplanAPIPropria::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // When the request does not identify the note, the method ends with no message built.
    if (!CancelamentoIdentificado(r))
        return;
    const TInfCancelamento &c = r.InfCancelamento;
    // The same escaped number goes into the Id and into Numero: note 45 gives Id="Canc_45".
    const QString numero = EscaparValor(c.NumeroNFSe.trimmed());
    // The city of the note being cancelled; the shop's own when the request
    // names none (a city code 0 no system takes).
    const int municipio = c.CodMunicipio > 0 ? c.CodMunicipio : Configuracoes().Geral().CodigoMunicipio();
    r.ArquivoEnvio = u"<CancelarNfseEnvio xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><Pedido>"
                     u"<InfPedidoCancelamento Id=\"Canc_"_s + numero + u"\"><IdentificacaoNfse><Numero>"_s + numero +
                     u"</Numero>"_s + IdentificacaoDoEmitente() + u"<CodigoMunicipio>"_s +
                     QString::number(municipio) + u"</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>"_s +
                     EscaparValor(c.CodCancelamento.trimmed()) +
                     u"</CodigoCancelamento></InfPedidoCancelamento></Pedido></CancelarNfseEnvio>"_s;
}

void TVIVoNFSeProviderCoplanAPIPropria::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    TratarRespostaXml(r, [&](const TVIVoXmlNode &raiz) {
        LerMensagens(raiz, r);
        const TVIVoXmlNode *confirmacao = ProcurarElemento(&raiz, u"Confirmacao"_s);
        // The confirmation time may come under either of two names; DataHora wins, and the second
        // is read only when the first is empty.
        QString dataHora = TextoDoFilho(confirmacao, u"DataHora"_s);
        if (dataHora.isEmpty())
            dataHora = TextoDoFilho(confirmacao, u"DataHoraCancelamento"_s);
        // Success needs both a confirmation time and no error. If a time arrives together with an
        // error, neither branch runs: the cancellation is not marked as done and the service's own
        // error stands alone.
        if (!dataHora.isEmpty() && r.Erros.isEmpty()) {
            r.RetCancelamento.DataHora = vx::dfe::StringToDateTimeFiscal(dataHora);
            r.RetCancelamento.Sucesso = u"S"_s;
        } else if (r.Erros.isEmpty()) {
            // No confirmation and no message: the note was not cancelled.
            r.Erro(u"X209"_s, u"Retorno do Cancelamento não encontrado."_s);
        }
    });
}

} // namespace vx::nfse
