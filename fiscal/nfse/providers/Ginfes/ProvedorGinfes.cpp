/*
 * Adapts the ABRASF 1.0 provider to Ginfes by extending the inherited results instead of replacing
 * them. The writer lets the base build the RPS and then adds elements to the finished tree; the
 * reader lets the base fill the note and then reads the same additions back, both through the
 * tables of CamposGinfes. A new group therefore needs its place in both methods, or a note read
 * back loses it. The cancellation is separate: it is checked and assembled here as text.
 */
#include "fiscal/nfse/providers/Ginfes/ProvedorGinfes.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/providers/Ginfes/CamposGinfes.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/ValoresEmitidosIBSCBS.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

void TVIVoNFSeProviderGinfes::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderGinfes>(u"TVIVoNFSeProviderGinfes"_s);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderGinfes::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_Ginfes>(*this, nfse);
    // General settings, then the member's deltas, then the rate's divisor: each step may overwrite
    // the one before, so the order is part of the result.
    ConfigurarEscritor(*w);
    if (Membro())
        w->AplicarDeltas(Membro()->Escritor);
    // The rate goes as a fraction unless the city says otherwise.
    w->DivAliq100 = !ConfigGeral().Params.TemParametro(u"NaoDividir100"_s);
    return w;
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderGinfes::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_Ginfes>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

// The InfPedidoCancelamento built below carries no Id attribute, so there is no identifier to
// give.
QString TVIVoNFSeProviderGinfes::GetIdCancelamento(const QString &, const QString &, const QString &) const
{
    return {};
}

// Checks the request in order and stops at the first failure, which leaves one error in the
// response and `ArquivoEnvio` untouched. The message is assembled only once every check has
// passed.
void TVIVoNFSeProviderGinfes::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    if (c.NumeroNFSe.trimmed().isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    bool numero = false;
    // The code must be a whole number from 0 up, and is padded to four digits in the message: "1"
    // goes as "0001", while "E506" or an empty text ends in X109.
    const int codigo = c.CodCancelamento.trimmed().toInt(&numero);
    if (!numero || codigo < 0) {
        r.Erro(u"X109"_s, u"Código de Cancelamento não informado ou inválido: informe o código numérico do motivo."_s);
        return;
    }
    QString motivo;
    // The reason is required and sent only when the configuration asks for it; otherwise one given
    // by the caller is left out. It is escaped because the message is joined as plain text, where
    // an ampersand would break the XML.
    if (ConfigGeral().CancPreencherMotivo) {
        if (c.MotCancelamento.trimmed().isEmpty()) {
            r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
            return;
        }
        motivo = u"<MotivoCancelamento>"_s + c.MotCancelamento.trimmed().toHtmlEscaped() + u"</MotivoCancelamento>"_s;
    }
    // Punctuation is dropped before counting, so a formatted CNPJ passes, while an issuer with a
    // CPF is refused with "11 dígitos".
    const QString cnpj = vx::TextFold::digitsOnly(Configuracoes().Geral().Emitente.CNPJ);
    if (cnpj.size() != 14) {
        r.Erro(u"X113"_s, u"O Ginfes identifica o prestador só pelo CNPJ (14 dígitos); o CNPJ do emitente informado tem "
                          u"%1 dígitos."_s.arg(cnpj.size()));
        return;
    }
    const QString raiz = Membro() ? Membro()->RaizNamespaceProducao : QString();
    const QString im = vx::TextFold::digitsOnly(Configuracoes().Geral().Emitente.InscMun);
    // The provider's own IBGE code prevails; the city of the general configuration is used only
    // when that is empty.
    const QString municipio =
        ConfigGeral().CodIBGE.isEmpty() ? QString::number(Configuracoes().Geral().CodigoMunicipio()) : ConfigGeral().CodIBGE;
    // Pedido resets the default namespace to none, and InfPedidoCancelamento sets the one of the
    // types for itself and its children. Dropping the empty declaration would put Pedido in the
    // namespace of the envelope.
    r.ArquivoEnvio = u"<CancelarNfseEnvio xmlns=\""_s + raiz +
                     u"/servico_cancelar_nfse_envio_v03.xsd\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                     u"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Pedido xmlns=\"\">"
                     u"<InfPedidoCancelamento xmlns=\""_s +
                     raiz + u"/tipos_v03.xsd\"><IdentificacaoNfse><Numero>"_s + c.NumeroNFSe.trimmed().toHtmlEscaped() +
                     u"</Numero><Cnpj>"_s + cnpj + u"</Cnpj>"_s +
                     (im.isEmpty() ? QString() : u"<InscricaoMunicipal>"_s + im + u"</InscricaoMunicipal>"_s) +
                     u"<CodigoMunicipio>"_s + municipio.toHtmlEscaped() +
                     u"</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>"_s +
                     QString::number(codigo).rightJustified(4, u'0') + u"</CodigoCancelamento>"_s + motivo +
                     u"</InfPedidoCancelamento></Pedido></CancelarNfseEnvio>"_s;
}

bool TNFSeW_Ginfes::GerarXml()
{
    // Must precede the base call, since that is what writes the rate.
    if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim)
        NrOcorrAliquota = 1;
    TNFSeW_ABRASFv1::GerarXml();
    TVIVoXmlNode *rps = Document().Root();
    TVIVoXmlNode *inf = rps ? rps->Childrens().FindAnyNs(u"InfRps"_s) : nullptr;
    TVIVoXmlNode *servico = inf ? inf->Childrens().FindAnyNs(u"Servico"_s) : nullptr;
    // A document without InfRps or Servico stays as the base wrote it.
    if (!servico)
        return true;
    // The NBS code exists for notes issued from 2026 on: the note's own issue
    // date decides, so a note re-sent later still goes as it was issued.
    const QDateTime emissao = NFSe.DataEmissao;
    // Midnight of 1 January 2026 is included and an invalid date is not. From then on
    // "1.0101.11.00" goes as "101011100"; an empty code writes nothing, as the occurrence is 0.
    if (emissao.isValid() && emissao >= QDateTime(QDate(2026, 1, 1), QTime(0, 0)))
        servico->AppendChild(GerarCampo(vx::dfe::TVIVoTipoCampo::tcStr, u"#32"_s, u"CodigoNbs"_s, 1, 9, 0,
                                        vx::TextFold::digitsOnly(NFSe.Servico.CodigoNBS), QString()));
    vx::nfse::EscreverCampos(*this, *servico, ComercioExteriorGinfes(), NFSe);
    if (TVIVoXmlNode *valores = servico->Childrens().FindAnyNs(u"Valores"_s)) {
        vx::nfse::EscreverCampos(*this, *valores, TributosGinfes(), NFSe);
        if (TemIBSCBSGinfes(NFSe))
            valores->AppendChild(GerarXMLIBSCBSDPS(NFSe.IBSCBS));
    }
    // Runs after the base because it reworks the Tomador already in the tree.
    if (TomadorNoExteriorGinfes(NFSe))
        GerarTomadorNoExterior(*inf);
    return true;
}

void TNFSeW_Ginfes::GerarTomadorNoExterior(TVIVoXmlNode &inf)
{
    TVIVoXmlNode *tomador = inf.Childrens().FindAnyNs(u"Tomador"_s);
    if (!tomador)
        return;
    // The Brazilian address group gives way to the foreign one, in its place
    // before the contact.
    if (TVIVoXmlNode *endereco = tomador->Childrens().FindAnyNs(u"Endereco"_s))
        tomador->Childrens().Remove(endereco);
    const CampoDoLeiaute &exterior = EnderecoExteriorGinfes().front();
    if (!exterior.quando(NFSe, -1))
        return;
    // The group element is created by hand because it has to go before Contato, not at the end of
    // Tomador. The rows written into it are the children of the table's group.
    std::unique_ptr<TVIVoXmlNode> grupo = CriarElemento(exterior.elemento);
    vx::nfse::EscreverCampos(*this, *grupo, exterior.filhos, NFSe);
    if (TVIVoXmlNode *contato = tomador->Childrens().FindAnyNs(u"Contato"_s))
        tomador->InsertBefore(std::move(grupo), contato);
    else
        tomador->AppendChild(std::move(grupo));
}

// Adds the amounts kept in `infNFSe.IBSCBS`, apart from the `valores` passed in, to the node the
// base returns. LerXml reads them back into the same place.
std::unique_ptr<TVIVoXmlNode> TNFSeW_Ginfes::GerarValoresIBSCBS(const Tvalorestrib &valores)
{
    std::unique_ptr<TVIVoXmlNode> no = TNFSeW_ABRASFv1::GerarValoresIBSCBS(valores);
    AcrescentarValoresEmitidosIBSCBS(*this, *no, NFSe.infNFSe.IBSCBS);
    return no;
}

bool TNFSeR_Ginfes::LerXml()
{
    if (!TNFSeR_ABRASFv1::LerXml())
        return false;
    const TVIVoXmlNode *raiz = Document().Root();
    // The data sits under InfNfse in an issued note and under InfRps in an RPS; the type is known
    // only after the base has read the document.
    const TVIVoXmlNode *inf = vx::dfe::FindInTreeAnyNs(raiz, tpXML == TtpXML::txmlNFSe ? u"InfNfse"_s : u"InfRps"_s);
    const TVIVoXmlNode *servico = inf ? inf->Childrens().FindAnyNs(u"Servico"_s) : nullptr;
    if (!servico)
        return true;
    // A missing code leaves the note's current value alone instead of blanking it.
    if (const QString nbs = TextoDoFilho(*servico, u"CodigoNbs"_s); !nbs.isEmpty())
        NFSe.Servico.CodigoNBS = nbs;
    LerCampos(*servico, ComercioExteriorGinfes(), NFSe);
    if (const TVIVoXmlNode *valores = servico->Childrens().FindAnyNs(u"Valores"_s)) {
        LerCampos(*valores, TributosGinfes(), NFSe);
        if (const TVIVoXmlNode *ibscbs = valores->Childrens().FindAnyNs(u"IBSCBS"_s)) {
            // The group feeds two places: the declared data goes to `NFSe.IBSCBS`, the issued
            // amounts inside its lower-case "valores" to `NFSe.infNFSe.IBSCBS`.
            LerXMLIBSCBSDPS(ibscbs, NFSe.IBSCBS);
            if (const TVIVoXmlNode *v = ibscbs->Childrens().FindAnyNs(u"valores"_s))
                LerValoresEmitidosIBSCBS(*v, NFSe.infNFSe.IBSCBS);
        }
    }
    // `inf` cannot be null here, since without it there would be no Servico and the method would
    // have returned. TomadorServico is tried first, then Tomador, the name the writer looks for.
    const TVIVoXmlNode *tomador = inf->Childrens().FindAnyNs(u"TomadorServico"_s);
    if (!tomador)
        tomador = inf->Childrens().FindAnyNs(u"Tomador"_s);
    if (tomador)
        LerCampos(*tomador, EnderecoExteriorGinfes(), NFSe);
    return true;
}

} // namespace vx::nfse
