/*
 * Sends a batch of NF-e events and records the authority's answer on each one. The component's
 * events are copied into m_lote, which is written, signed and checked against the schemas before
 * anything is sent. That batch must stay alive until the reply is handled, because the stored
 * procEventoNFe is assembled from its signed nodes. DefinirURL has to run before DefinirDadosMsg,
 * as it sets the environment, layout and versions the message uses. Ids go back to the component's
 * events before sending, and the answers after it.
 */
#include "fiscal/nfe/ws/NFeEnvEvento.h"

#include "core/util/TextFold.h"

#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/crypto/AssinadorXml.h"
#include "fiscal/dfe/crypto/ValidadorSchema.h"
#include "fiscal/dfe/events/TabelaDeEventos.h"
#include "fiscal/dfe/component/DFeWebService.h"
#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/ws/DonoDosServicosNFe.h"
#include "fiscal/nfe/model/ProcNFe.h"

#include <QRegularExpression>

#include <optional>

namespace vx::nfe {

using namespace Qt::StringLiterals;
using vx::dfe::TEventoNFe;
using vx::dfe::TInfEvento;
using vx::dfe::TRetInfEvento;
using T = TVIVoTipoEvento;

namespace {

// The detail schema of an event type, for the types that carry a detail of
// their own.
std::optional<TSchemaNFe> schemaDoDetalhe(T tipo)
{
    // No value is returned for a type that is not in the table, has no group or names no schema;
    // DefinirDadosMsg refuses a batch with such an event.
    const vx::dfe::TipoDeEvento *t = vx::dfe::TabelaDeEventos::Do(tipo);
    if (!t || t->grupo == vx::dfe::GrupoDoEvento::Nenhum || !t->schema)
        return std::nullopt;
    const QString nome = QString::fromUtf16(t->schema);
    // The search by name runs up to the enumerator named here, so one added after it would not be
    // found unless this bound moves too.
    for (int s = 0; s <= int(TSchemaNFe::schAtualizacaoDataPrevisaoEntrega); ++s)
        if (SchemaEventoToStr(TSchemaNFe(s)) == nome)
            return TSchemaNFe(s);
    return std::nullopt;
}

// The eventos of a written batch, in order.
std::vector<TVIVoXmlNode *> eventosDoLote(TEventoNFe &lote)
{
    // The nodes belong to the batch's document: the pointers are good only while that batch lives
    // and its tree is not rebuilt.
    TVIVoXmlNode *raiz = lote.Document().Root();
    return raiz ? raiz->Childrens().FindAllAnyNs(u"evento"_s) : std::vector<TVIVoXmlNode *>{};
}

// Codes of a single event's answer that earn it a procEventoNFe. The batch has its own code,
// tested in TratarResposta.
bool registrado(int cStat) { return cStat == 135 || cStat == 136 || cStat == 155; }

} // namespace

TNFeEnvEvento::TNFeEnvEvento(TDonoDosServicosNFe &owner, TEventoNFe &evento) : TNFeWebService(owner), m_evento(evento)
{
    // The batch is held by reference, so it must outlive this service; Clear resets the reply and
    // the signed copy, not the caller's events.
    Clear();
}

void TNFeEnvEvento::Clear()
{
    TNFeWebService::Clear();
    Identificar(TStatusVIVoNFe::stNFeEvento, TLayOut::LayNFeEvento, u"ped-eve"_s, u"eve"_s);
    m_retorno = vx::dfe::TRetEventoNFe();
    m_lote.reset();
    m_alertas.clear();
}

TNFeEnvEvento::Destino TNFeEnvEvento::DestinoDoLote() const
{
    Destino d;
    const TGeralConfNFe &geral = FPConfiguracoesNFe.Geral();
    // The first event alone decides where the whole batch goes, so events of different
    // destinations must not share one. An empty batch counts as an unmapped type.
    const TInfEvento *primeiro = m_evento.Evento.isEmpty() ? nullptr : &m_evento.Evento.Items(0).InfEvento;
    const QString chave = primeiro ? primeiro->chNFe : QString();
    d.modelo = ObterModeloDaChave(chave);
    const int cUF = vx::TextFold::digitsOnly(chave).left(2).toInt();
    const QString doEstado = CUFtoUF(cUF);
    d.uf = LugarDoServico(cUF);
    const vx::dfe::TipoDeEvento *tipo = vx::dfe::TabelaDeEventos::Do(primeiro ? primeiro->tpEvento : T::teNaoMapeado);
    using D = vx::dfe::DestinoDoEvento;
    // A type missing from the table is treated as one for the national environment.
    switch (tipo ? tipo->destino : D::AmbienteNacional) {
    case D::EPEC:
        // With configured state code 35 and model moNFCe the EPEC has a layout of its own and
        // stays at the place found from the key. Any other EPEC goes to "AN".
        if (FPConfiguracoesNFe.WebServices().UFCodigo() == 35 && geral.ModeloDF() == TpcnModeloDF::moNFCe)
            d.layout = TLayOut::LayNFCeEPEC;
        else {
            d.layout = TLayOut::LayNFeEventoAN;
            d.uf = u"AN"_s;
        }
        break;
    case D::Autorizador: break;
    case D::SVRS: d.uf = u"SVRS"_s; break;
    // Consumer notes go to the state of the key itself, here without the detour through
    // LugarDoServico; other models go to SVRS.
    case D::SVRSSalvoNFCe: d.uf = geral.ModeloDF() == TpcnModeloDF::moNFCe ? doEstado : u"SVRS"_s; break;
    case D::AmbienteNacional:
        d.layout = TLayOut::LayNFeEventoAN;
        d.uf = u"AN"_s;
        break;
    }
    return d;
}

void TNFeEnvEvento::DefinirURL()
{
    // The environment of the first event is used for the address and, later, is written into every
    // event of the message.
    if (!m_evento.Evento.isEmpty()) {
        const TInfEvento &primeiro = m_evento.Evento.Items(0).InfEvento;
        FPCabecalho.tpAmb = primeiro.tpAmb;
    }
    const Destino d = DestinoDoLote();
    const TpcnVersaoDF versaoDF = FPConfiguracoesNFe.Geral().VersaoDF;
    // The event messages keep the layout version of the event service,
    // also where the EPEC endpoint is listed under another number.
    FPLayout = TLayOut::LayNFeEvento;
    DefinirURLPara(d.modelo, d.uf, FPCabecalho.tpAmb, versaoDF);
    // Kept before a second lookup can replace FPVersaoServico. From here on m_versaoEvento is the
    // version of the event layout, and FPVersaoServico that of the endpoint actually called.
    m_versaoEvento = FPVersaoServico;
    if (d.layout != TLayOut::LayNFeEvento) {
        FPLayout = d.layout;
        DefinirURLPara(d.modelo, d.uf, FPCabecalho.tpAmb, versaoDF);
    }
}

void TNFeEnvEvento::DefinirServicoEAction()
{
    if (FPConfiguracoesNFe.Geral().VersaoDF < TpcnVersaoDF::ve400) {
        FPServico = GerarPrefixoWSDL() + u"RecepcaoEvento"_s;
        FPSoapAction = FPServico;
        return;
    }
    ServicoPadrao(u"NFeRecepcaoEvento4"_s, u"nfeRecepcaoEvento"_s);
}

void TNFeEnvEvento::DefinirDadosMsg()
{
    // Work is done on a copy, so writing and signing do not disturb the component's events. It is
    // a member because MontarProcEvento needs the signed tree after the reply.
    m_lote = std::make_unique<TEventoNFe>();
    TEventoNFe &lote = *m_lote;
    lote.idLote = idLote;
    for (const vx::dfe::TInfEventoCollectionItem &origem : m_evento.Evento) {
        TInfEvento &e = lote.Evento.New().InfEvento;
        // The plain copy comes first; the environment set next would otherwise be overwritten by
        // the event's own.
        e = origem.InfEvento;
        e.tpAmb = FPCabecalho.tpAmb;
        e.setCOrgao(origem.InfEvento.cOrgao());
        if (e.tpEvento == T::teCCe)
            e.detEvento.setXCondUso(origem.InfEvento.detEvento.xCondUso());
    }
    // For the NFC-e EPEC layout the batch is marked with the event layout's version rather than
    // the endpoint's.
    lote.Versao = FPLayout == TLayOut::LayNFCeEPEC ? m_versaoEvento : FPVersaoServico;
    // The component's events keep what the message states of them, so that
    // their printout shows the conditions of use and the version sent.
    for (vx::dfe::TInfEventoCollectionItem &origem : m_evento.Evento) {
        if (origem.InfEvento.tpEvento == T::teCCe)
            origem.InfEvento.detEvento.setXCondUso(origem.InfEvento.detEvento.xCondUso());
        origem.InfEvento.versaoEvento = lote.Versao;
    }
    const TGeralConfNFe &geral = FPConfiguracoesNFe.Geral();
    // The options must be set before GerarXml, which produces the text and the alerts read below.
    lote.Opcoes().FormatoAlerta = geral.FormatoAlerta();
    lote.Opcoes().RetirarAcentos = geral.RetirarAcentos;
    lote.Opcoes().RetirarEspacos = geral.RetirarEspacos;
    lote.Opcoes().QuebraLinha = FPConfiguracoesNFe.WebServices().QuebradeLinha;
    lote.GerarXml();
    m_alertas = lote.ListaDeAlertas();
    // Alerts are kept in m_alertas even when EnviarComAlertas lets the batch go on. The test comes
    // before signing, so no certificate is needed to learn of them.
    if (!m_alertas.isEmpty() && !EnviarComAlertas)
        GerarException(u"Os eventos não foram enviados porque há alertas de validação:\n"_s + m_alertas.join(u'\n'));

    // Each evento is signed in place over its infEvento, in the tree the
    // writer built: the message is that tree, written once.
    try {
        // Fetched inside the try, so a problem in obtaining the certificate is reported with the
        // same message as a failed signature.
        const auto certificado = owner().SSL().Certificado();
        for (TVIVoXmlNode *evento : eventosDoLote(lote)) {
            TVIVoXmlNode *inf = evento->Childrens().FindAnyNs(u"infEvento"_s);
            if (!inf)
                throw EVIVoDFeException(u"Elemento infEvento não encontrado para assinar."_s);
            vx::dfe::AssinadorXml::assinar(lote.Document(), inf, evento, *certificado);
        }
    } catch (const std::exception &e) {
        GerarException(u"Falha ao assinar o Envio de Evento \r\n"_s + vx::dfe::MensagemDaExcecao(e));
    }
    // Written as the writer writes: no declaration, no white space.
    FPDadosMsg = QString::fromUtf8(lote.Document().XmlBytes()).trimmed();

    FPMsg.clear();
    // The schema follows FPLayout, which DefinirURL may have switched to the EPEC or national
    // layout.
    const QString schema = FPOwnerNFe.GerarNomeArqSchema(FPLayout, FPVersaoServico.toDouble());
    QString erro;
    // An empty schema name skips the validation and counts as invalid, with its own message below.
    bool valido = !schema.isEmpty() && vx::dfe::ValidadorSchema::validarTexto(FPDadosMsg.toUtf8(), schema, erro);
    if (schema.isEmpty())
        erro = u"Schema da mensagem não encontrado."_s;
    FPMsg = erro;
    bool semSchema = false;
    // One event without a detail schema is enough to refuse the batch. ValidarDetalhes relies on
    // this, since it dereferences the schema of each type without a test.
    for (const vx::dfe::TInfEventoCollectionItem &i : lote.Evento)
        semSchema = semSchema || !schemaDoDetalhe(i.InfEvento.tpEvento);
    // Tested only for a message that passed, so the text of a real schema error is not replaced.
    if (valido && semSchema) {
        FPMsg = u"Schema do Evento não foi definido"_s;
        valido = false;
    }
    if (!valido)
        throw EVIVoNFeException(u"Falha na validação da Mensagem do Evento: "_s + FPMsg);
    ValidarDetalhes();

    // TratarResposta takes the file name from the component's event, so it needs the id the sent
    // event carries. Both lists have the same order, as the copy was made one by one.
    for (int i = 0; i < lote.Evento.Count() && i < m_evento.Evento.Count(); ++i)
        m_evento.Evento.Items(i).InfEvento.id = lote.Evento.Items(i).InfEvento.id;
}

void TNFeEnvEvento::ValidarDetalhes()
{
    // Nodes and events are paired by position: the writer's evento number i must be the one of
    // Evento.Items(i).
    const std::vector<TVIVoXmlNode *> eventos = eventosDoLote(*m_lote);
    for (int i = 0; i < m_lote->Evento.Count() && i < int(eventos.size()); ++i) {
        const TInfEvento &e = m_lote->Evento.Items(i).InfEvento;
        const TVIVoXmlNode *det =
            eventos[std::size_t(i)]->Childrens().FindAnyNs(u"infEvento"_s)->Childrens().FindAnyNs(u"detEvento"_s);
        // The detail on its own, as the detail schema declares it: its own
        // element with the version and the namespace.
        TVIVoXmlDocument sozinho;
        auto raiz = sozinho.CreateElement(u"detEvento"_s, QString::fromLatin1(NFeNamespace));
        raiz->SetAttribute(u"versao"_s, m_lote->Versao);
        // The raw pointer is taken before ownership moves into the document, which keeps the node
        // alive.
        TVIVoXmlNode *r = raiz.get();
        sozinho.setRoot(std::move(raiz));
        // Only the children are imported, since the new root already stands for detEvento. If the
        // event has no detail, the schema judges an empty element.
        if (det)
            r->ImportXml(det->InnerXml());
        sozinho.SaveOptions = TSaveOption::AsXML | TSaveOption::NoDeclaration;
        const QString schema =
            FPOwnerNFe.GerarNomeArqSchemaEvento(*schemaDoDetalhe(e.tpEvento), m_lote->Versao.toDouble());
        FPMsg.clear();
        QString erro;
        if (!vx::dfe::ValidadorSchema::validarTexto(sozinho.XmlBytes(), schema, erro)) {
            FPMsg = erro;
            throw EVIVoNFeException(u"Falha na validação dos dados do Evento: "_s + FPMsg);
        }
    }
}

QString TNFeEnvEvento::GerarPathEvento(TVIVoTipoEvento tipo, const QString &cnpj, const QString &ie)
{
    return FPConfiguracoesNFe.Arquivos().GetPathEvento(tipo, cnpj, ie);
}

QString TNFeEnvEvento::MontarProcEvento(int posicao, const TRetInfEvento &resposta) const
{
    const std::vector<TVIVoXmlNode *> eventos = eventosDoLote(*m_lote);
    // A position beyond the sent events throws here instead of reading past the end.
    const TVIVoXmlNode *evento = eventos.at(std::size_t(posicao));
    const TVIVoXmlNode *inf = evento->Childrens().FindAnyNs(u"infEvento"_s);
    const TVIVoXmlNode *assinatura = evento->Childrens().FindAnyNs(u"Signature"_s);
    // Both are needed: the signature is a sibling of infEvento, and a stored event without it
    // would not be proof of what was sent.
    if (!inf || !assinatura)
        throw EVIVoNFeException(u"O evento enviado não tem infEvento assinado."_s);
    TVIVoXmlDocument proc;
    auto raiz = proc.CreateElement(u"procEventoNFe"_s, QString::fromLatin1(NFeNamespace));
    // The event layout's version is used on all three elements, also when the endpoint was listed
    // under another one.
    raiz->SetAttribute(u"versao"_s, m_versaoEvento);
    TVIVoXmlNode *r = raiz.get();
    proc.setRoot(std::move(raiz));
    TVIVoXmlNode *e = r->AddChild(u"evento"_s);
    e->SetAttribute(u"versao"_s, m_versaoEvento);
    // The signed infEvento and its Signature as they were sent, and the
    // authority's infEvento as it came.
    e->ImportXml(vx::dfe::XmlDoElemento(inf->handle()) + vx::dfe::XmlDoElemento(assinatura->handle()));
    TVIVoXmlNode *ret = r->AddChild(u"retEvento"_s);
    ret->SetAttribute(u"versao"_s, m_versaoEvento);
    // resposta.XML must still be the authority's text at this point. TratarResposta replaces it
    // with the finished procEventoNFe only after this call.
    ret->ImportXml(resposta.XML);
    proc.SaveOptions = TSaveOption::AsXML | TSaveOption::NoDeclaration;
    return QString::fromUtf8(proc.XmlBytes()).trimmed();
}

bool TNFeEnvEvento::TratarResposta()
{
    m_evento.idLote = idLote;
    ExtrairRetorno({u"nfeRecepcaoEventoResult"_s, u"nfeRecepcaoEventoNFResult"_s, u"nfeResultMsg"_s});
    m_retorno = vx::dfe::TRetEventoNFe();
    m_retorno.XmlRetorno = FPRetWS;
    m_retorno.LerXml();
    CopiarCabecalho(m_retorno.versao, m_retorno.tpAmb, m_retorno.verAplic, m_retorno.cStat, m_retorno.xMotivo);
    FPMsg = m_retorno.xMotivo;
    // Any other code concerns the batch as a whole, so no event receives an answer, and the status
    // stays readable in m_retorno.
    if (m_retorno.cStat != 128)
        return false;

    // Each answer is used once: two events of one key (two correction
    // letters) take the answers of their own type and sequence.
    std::vector<bool> usada(std::size_t(m_retorno.retEvento.Count()), false);
    // Finds the unused answer for an event. Example: two correction letters of one key with
    // sequences 1 and 2 are answered in the order 2, 1. The first letter passes over answer 0, as
    // the sequence differs, and takes answer 1; the second then takes answer 0.
    auto procurar = [&](const TInfEvento &e) -> int {
        int semTipo = -1;
        for (int j = 0; j < m_retorno.retEvento.Count(); ++j) {
            const TRetInfEvento &r = m_retorno.retEvento.Items(j).RetInfEvento;
            if (usada[std::size_t(j)] || r.chNFe != e.chNFe)
                continue;
            if (r.tpEvento == e.tpEvento && r.nSeqEvento == e.nSeqEvento)
                return j;
            // A rejection may come without type and sequence.
            if (semTipo < 0 && r.tpEvento == T::teNaoMapeado && r.nSeqEvento == 0)
                semTipo = j;
        }
        return semTipo;
    };
    static const QRegularExpression idValido(u"^ID(\\d{52})$"_s);
    TArquivosConfNFe &arquivos = FPConfiguracoesNFe.Arquivos();
    for (int i = 0; i < m_evento.Evento.Count(); ++i) {
        vx::dfe::TInfEventoCollectionItem &item = m_evento.Evento.Items(i);
        const int j = procurar(item.InfEvento);
        // An event without an answer keeps the RetInfEvento it had before.
        if (j < 0)
            continue;
        usada[std::size_t(j)] = true;
        TRetInfEvento &resposta = m_retorno.retEvento.Items(j).RetInfEvento;
        TRetInfEvento &destino = item.RetInfEvento;
        // Status and protocol are copied for rejected events too, so the caller can see the reason
        // for each one.
        destino.tpAmb = resposta.tpAmb;
        destino.nProt = resposta.nProt;
        destino.dhRegEvento = resposta.dhRegEvento;
        destino.cStat = resposta.cStat;
        destino.xMotivo = resposta.xMotivo;
        // A rejected event stops here without a procEventoNFe. The index test matters because the
        // signed node is looked up in m_lote by the same position as the component's event.
        if (!registrado(resposta.cStat) || !m_lote || i >= m_lote->Evento.Count())
            continue;
        const QString proc = QString::fromLatin1(vx::dfe::DeclaracaoUtf8) + MontarProcEvento(i, resposta);
        const QRegularExpressionMatch id = idValido.match(item.InfEvento.id);
        // Saving needs the setting and an Id of "ID" plus 52 digits, whose digits name the file.
        // Without them NomeArquivo is not set, but the XML is still kept in memory below.
        if (arquivos.SalvarEvento && id.hasMatch()) {
            QString pasta = GerarPathEvento(item.InfEvento.tpEvento, item.InfEvento.CNPJ,
                                            item.InfEvento.detEvento.IE);
            if (!pasta.endsWith(u'/'))
                pasta += u'/';
            const QString nome = pasta + id.captured(1) + u"-procEventoNFe.xml"_s;
            FPOwnerNFe.Gravar(nome, proc, {}, true);
            resposta.NomeArquivo = destino.NomeArquivo = nome;
        }
        // Both the parsed reply and the component's event end up with the same complete text,
        // declaration included.
        resposta.XML = destino.XML = proc;
    }
    return true;
}

QString TNFeEnvEvento::GerarMsgLog()
{
    QString log = LinhasDoLog({{u"Versão Layout: %1 ", m_retorno.versao},
                               {u"Ambiente: %1 ", TpAmbToStr(m_retorno.tpAmb)},
                               {u"Versão Aplicativo: %1 ", m_retorno.verAplic},
                               {u"Status Código: %1 ", QString::number(m_retorno.cStat)},
                               {u"Status Descrição: %1 ", m_retorno.xMotivo}});
    // The batch is logged with the registration date of its first answer only; a refused batch may
    // have none, hence the test.
    if (!m_retorno.retEvento.isEmpty())
        log += LinhasDoLog({{u"Recebimento: %1 ", DataHoraDoLog(m_retorno.retEvento.Items(0).RetInfEvento.dhRegEvento)}});
    return log;
}

// Files of this service are named by the batch number, since a batch can hold events of several
// keys.
QString TNFeEnvEvento::GerarPrefixoArquivo() { return QString::number(idLote); }

} // namespace vx::nfe
