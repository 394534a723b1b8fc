/*
 * Writes the RPS of ABRASF 2.0x as an XML tree by walking a table of fields, in which each row
 * names its group, its tag, its rule and the function that takes its value from the note.
 * Configuracao lays down the layout's defaults, AplicarDeltas puts a city's text keys over them,
 * and GerarXml reads the result, so both must have run before it. GerarXml then fixes some
 * switches by version, decides which groups exist and appends the rows in table order, which is
 * the order of the document. The foreign taker's address and the IBS/CBS group stand outside the
 * table and are added to the finished tree.
 */
#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"

#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "fiscal/nfse/core/GruposPorCaminho.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

#include <QHash>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

// Virtual dispatch stops at the class under construction, so a derived writer's Configuracao does
// not run from here; that writer has to call its own in its constructor.
TNFSeW_ABRASFv2::TNFSeW_ABRASFv2(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeWClass(provedor, nfse)
{
    // The base's constructor ran the base's Configuracao; this layout's runs now.
    TNFSeW_ABRASFv2::Configuracao();
}

// May be run again, but each run puts the switches and flags below back to the layout's defaults,
// so deltas applied earlier have to be applied anew.
void TNFSeW_ABRASFv2::Configuracao()
{
    // The base goes first so that the values set below win over its own.
    TNFSeWClass::Configuracao();
    // The cast limits the assignment to the switch part of this object; every switch returns to
    // the default written in its struct.
    static_cast<TOcorrenciasABRASFv2 &>(*this) = TOcorrenciasABRASFv2{};
    // Empty lets nomeDoGrupo choose by version; a fixed name here would keep 2.04 from getting
    // "TomadorServico".
    TagTomador.clear();
    TagIntermediario = u"Intermediario"_s;
    GerarIDDeclaracao = true;
    GerarTagRps = true;
    GerarTagServicos = true;
    GerarTagNifTomador = false;
    GerarEnderecoExterior = false;
    FormatoEmissao = TVIVoTipoCampo::tcDat;
    FormatoCompetencia = TVIVoTipoCampo::tcDat;
    if (const TDocElement *rps = Provider().ConfigMsgDados.Mensagem(u"XmlRps"_s))
        NameSpaceRps = rps->xmlns;
}

namespace {

// Key text and member pointer come from one identifier, so they cannot drift apart. A switch added
// to TOcorrenciasABRASFv2 needs its line here too, or AplicarDeltas will not find it in this
// table.
#define VX_SWITCH2(nome) std::pair<const char16_t *, int TOcorrenciasABRASFv2::*>{u"" #nome, &TOcorrenciasABRASFv2::nome}
const std::pair<const char16_t *, int TOcorrenciasABRASFv2::*> kSwitchesV2[] = {
    VX_SWITCH2(NrOcorrID),
    VX_SWITCH2(NrOcorrCompetencia),
    VX_SWITCH2(NrOcorrSerieRPS),
    VX_SWITCH2(NrOcorrTipoRPS),
    VX_SWITCH2(NrOcorrValorDeducoes),
    VX_SWITCH2(NrOcorrValorPis),
    VX_SWITCH2(NrOcorrValorCofins),
    VX_SWITCH2(NrOcorrValorInss),
    VX_SWITCH2(NrOcorrValorIr),
    VX_SWITCH2(NrOcorrValorCsll),
    VX_SWITCH2(NrOcorrOutrasRet),
    VX_SWITCH2(NrOcorrValTotTrib),
    VX_SWITCH2(NrOcorrValorIss),
    VX_SWITCH2(NrOcorrAliquota),
    VX_SWITCH2(NrOcorrDescIncond),
    VX_SWITCH2(NrOcorrDescCond),
    VX_SWITCH2(NrOcorrIssRetido),
    VX_SWITCH2(NrOcorrRespRetencao),
    VX_SWITCH2(NrOcorrCodigoCNAE),
    VX_SWITCH2(NrOcorrCodTribMun_1),
    VX_SWITCH2(NrOcorrCodTribMun_2),
    VX_SWITCH2(NrOcorrCodigoNBS),
    VX_SWITCH2(NrOcorrDiscriminacao_1),
    VX_SWITCH2(NrOcorrDiscriminacao_2),
    VX_SWITCH2(NrOcorrCodigoMunic_1),
    VX_SWITCH2(NrOcorrCodigoMunic_2),
    VX_SWITCH2(NrOcorrCodigoPaisServico),
    VX_SWITCH2(NrOcorrExigibilidadeISS),
    VX_SWITCH2(NrOcorrMunIncid),
    VX_SWITCH2(NrOcorrNumProcesso),
    VX_SWITCH2(NrOcorrRazaoSocialPrest),
    VX_SWITCH2(NrOcorrInscMunTomador),
    VX_SWITCH2(NrOcorrEndereco),
    VX_SWITCH2(NrOcorrComplTomador),
    VX_SWITCH2(NrOcorrUFTomador),
    VX_SWITCH2(NrOcorrCepTomador),
    VX_SWITCH2(NrOcorrCepTomador_2),
    VX_SWITCH2(NrOcorrCodigoPaisTomador),
    VX_SWITCH2(NrOcorrFoneTomador),
    VX_SWITCH2(NrOcorrEmailTomador),
    VX_SWITCH2(NrOcorrRazaoSocialInterm),
    VX_SWITCH2(NrOcorrInscEstInter),
    VX_SWITCH2(NrOcorrCodigoMunicInterm),
    VX_SWITCH2(NrOcorrRegimeEspecialTributacao),
    VX_SWITCH2(NrOcorrOptanteSimplesNacional),
    VX_SWITCH2(NrOcorrIncentCultural),
    VX_SWITCH2(NrOcorrInformacoesComplemetares),
    VX_SWITCH2(NrOcorrProducao),
    VX_SWITCH2(NrOcorrSenha),
    VX_SWITCH2(NrOcorrFraseSecreta),
    VX_SWITCH2(NrOcorrToken),
    VX_SWITCH2(NrOcorrNaturezaOperacao),
    VX_SWITCH2(NrOcorrOutrasInformacoes),
    VX_SWITCH2(NrOcorrOutrasInformacoes_2),
    VX_SWITCH2(NrOcorrIdCidade),
    VX_SWITCH2(NrOcorrPercCargaTrib),
    VX_SWITCH2(NrOcorrValorCargaTrib),
    VX_SWITCH2(NrOcorrPercCargaTribMun),
    VX_SWITCH2(NrOcorrValorCargaTribMun),
    VX_SWITCH2(NrOcorrPercCargaTribEst),
    VX_SWITCH2(NrOcorrValorCargaTribEst),
    VX_SWITCH2(NrOcorrTipoNota),
    VX_SWITCH2(NrOcorrSiglaUF),
    VX_SWITCH2(NrOcorrEspDoc),
    VX_SWITCH2(NrOcorrSerieTal),
    VX_SWITCH2(NrOcorrFormaPag),
    VX_SWITCH2(NrOcorrNumParcelas),
    VX_SWITCH2(NrOcorrDataPagamento),
    VX_SWITCH2(NrOcorrInfAdicional),
    VX_SWITCH2(NrOcorrBaseCalcCRS),
    VX_SWITCH2(NrOcorrIrrfInd),
    VX_SWITCH2(NrOcorrAliquotaPis),
    VX_SWITCH2(NrOcorrRetidoPis),
    VX_SWITCH2(NrOcorrAliquotaCofins),
    VX_SWITCH2(NrOcorrRetidoCofins),
    VX_SWITCH2(NrOcorrAliquotaInss),
    VX_SWITCH2(NrOcorrRetidoInss),
    VX_SWITCH2(NrOcorrAliquotaIr),
    VX_SWITCH2(NrOcorrRetidoIr),
    VX_SWITCH2(NrOcorrAliquotaCsll),
    VX_SWITCH2(NrOcorrRetidoCsll),
    VX_SWITCH2(NrOcorrAliquotaCpp),
    VX_SWITCH2(NrOcorrRetidoCpp),
    VX_SWITCH2(NrOcorrValorCpp),
    VX_SWITCH2(NrOcorrValorTTS),
    VX_SWITCH2(NrOcorrQuantDiarias),
    VX_SWITCH2(NrOcorrTipoLogradouro),
    VX_SWITCH2(NrOcorrLogradouro),
    VX_SWITCH2(NrOcorrDDD),
    VX_SWITCH2(NrOcorrTipoTelefone),
    VX_SWITCH2(NrOcorrInscEstTomador_1),
    VX_SWITCH2(NrOcorrInscEstTomador_2),
    VX_SWITCH2(NrOcorrAtualizaTomador),
    VX_SWITCH2(NrOcorrTomadorExterior),
    VX_SWITCH2(NrOcorrValorTotalRecebido)};
#undef VX_SWITCH2

} // namespace

// QHash gives the keys in no fixed order, so no key may depend on another having been applied
// first. A key or value that raises leaves the ones already visited in force.
void TNFSeW_ABRASFv2::AplicarDeltas(const QHash<QString, QString> &deltas)
{
    for (auto it = deltas.cbegin(); it != deltas.cend(); ++it) {
        const QString &k = it.key(), &v = it.value();
        // Switch names are tried first, and the continue keeps a key found there from falling
        // through to the final else, which raises.
        if (AplicarOcorrencia(static_cast<TOcorrenciasABRASFv2 &>(*this), kSwitchesV2, k, v))
            continue;
        // For this and the other flags only the text "1" turns the flag on; "0", "true" or an
        // empty text turns it off without an error.
        if (k == u"DivAliq100"_s)
            DivAliq100 = v == u"1"_s;
        else if (k == u"FormatoAliq"_s) {
            if (v == u"tcDe2"_s)
                FormatoAliq = TVIVoTipoCampo::tcDe2;
            else if (v == u"tcDe4"_s)
                FormatoAliq = TVIVoTipoCampo::tcDe4;
            else
                throw vx::Error(u"Formato da alíquota desconhecido: %1."_s.arg(v));
        } else if (k == u"FormatoItemListaServico"_s)
            FormatoItemListaServico = FormatoItemDoTexto(v);
        else if (k == u"TagTomador"_s)
            TagTomador = v;
        else if (k == u"GerarEnderecoExterior"_s)
            GerarEnderecoExterior = v == u"1"_s;
        else if (k == u"GerarIDRps"_s)
            GerarIDRps = v == u"1"_s;
        else if (k == u"GerarIDDeclaracao"_s)
            GerarIDDeclaracao = v == u"1"_s;
        else if (k == u"GerarTagServicos"_s)
            GerarTagServicos = v == u"1"_s;
        else if (k == u"GerarTagRps"_s)
            GerarTagRps = v == u"1"_s;
        else
            throw vx::Error(u"Chave do escritor ABRASF 2.0x desconhecida: %1."_s.arg(k));
    }
}

// The tables and the presence map use the neutral group names; the city's name appears only when
// an element is created or looked up. In 2.04 the path "Tomador/Endereco" thus becomes "Endereco"
// inside "TomadorServico", unless TagTomador is set.
QString TNFSeW_ABRASFv2::nomeDoGrupo(const QString &parte) const
{
    // The 2.04 declaration names its taker "TomadorServico"; a city's writer
    // may name it otherwise.
    if (parte == u"Tomador"_s)
        return !TagTomador.isEmpty() ? TagTomador : VersaoNFSe == TVersaoNFSe::ve204 ? u"TomadorServico"_s : u"Tomador"_s;
    if (parte == u"Intermediario"_s)
        return TagIntermediario;
    return parte;
}

bool TNFSeW_ABRASFv2::GerarXml()
{
    LimparAlertas();
    // What each version adds: the intermediary's city and the foreign
    // taker's tax number from 2.03, the foreign taker's own address group
    // in 2.04. A 2.03 city may have that group too (its writer says so);
    // the versions before 2.03 have none of them in their schemas.
    const bool desde203 = VersaoNFSe == TVersaoNFSe::ve203 || VersaoNFSe == TVersaoNFSe::ve204;
    // Set from the version on every run, so a value from Configuracao or a delta does not last
    // past this point: 2.02 gets -1 and writes nothing, 2.03 gets 1.
    NrOcorrCodigoMunicInterm = desde203 ? 1 : -1;
    GerarTagNifTomador = desde203;
    if (VersaoNFSe == TVersaoNFSe::ve204)
        GerarEnderecoExterior = true;
    else if (!desde203)
        GerarEnderecoExterior = false;

    resetDocument();
    // The prefix goes with the namespace: without a URI, or with GerarNSRps off, the root gets
    // neither.
    const bool comNs = GerarNSRps && !NameSpaceRps.isEmpty();
    auto raiz = CriarElemento(u"Rps"_s, comNs ? NameSpaceRps : QString(), comNs ? PrefixoPadrao : QString());
    // The raw pointer is taken before ownership moves to the document; the unique_ptr is empty
    // after setRoot, while the node itself lives on in the tree.
    TVIVoXmlNode *rps = raiz.get();
    Document().setRoot(std::move(raiz));

    // The writer works on its own copy of the note: consolidating the items
    // rewrites the copy's totals and description, never the caller's.
    if (FormatoDiscriminacao != TFormatoDiscriminacao::fdNenhum)
        NFSe.Servico = MontarDiscriminacao(NFSe.Servico);
    // Filled in before any row is made, so a note with only DataEmissao still has a date for its
    // RPS.
    if (!NFSe.DataEmissaoRps.isValid())
        NFSe.DataEmissaoRps = NFSe.DataEmissao;

    const QString nsDecl = DefinirNamespaceDeclaracao();
    TVIVoXmlNode *pai = TagDeclaracao.isEmpty() ? rps : rps->AppendChild(CriarElemento(TagDeclaracao));
    TVIVoXmlNode *inf = pai->AppendChild(CriarElemento(u"InfDeclaracaoPrestacaoServico"_s, nsDecl));
    // Runs before NFSe.InfID.ID is read for the attribute. The "Rps" identifier is read from the
    // same field, so this attribute must be set before DefinirIDRps runs in the loop.
    DefinirIDDeclaracao();
    const QString &identificador = Provider().ConfigGeral().Identificador;
    if (!identificador.isEmpty() && GerarIDDeclaracao)
        inf->SetAttribute(identificador, NFSe.InfID.ID);

    QHash<QString, bool> presentes;
    for (const TGrupoABRASFv2 &g : Grupos())
        presentes.insert(g.caminho, g.presente(NFSe));
    // "Rps" needs both content in the note and the switch; a group table without that path counts
    // as absent, since value() gives false.
    presentes[u"Rps"_s] = presentes.value(u"Rps"_s) && GerarTagRps;
    // Decided once, so that dropping "Endereco" here and adding "EnderecoExterior" after the loop
    // always go together.
    const bool exterior = TomadorNoExterior();
    if (exterior)
        presentes[u"Tomador/Endereco"_s] = false;

    // Aggregate initialisation follows the member order of TContextoABRASFv2. Several neighbours
    // are QString, so a swapped pair would still compile. FormatoData keeps its default.
    TContextoABRASFv2 ctx{NFSe, Provider(), FormatoAliq, DivAliq100, FormatoItemListaServico, Opcoes().QuebraLinha,
                          Provider().ConfigGeral().QuebradeLinha, Senha, FraseSecreta, ChaveAutoriz};
    GruposPorCaminho grupos(*inf, presentes, [this](TVIVoXmlNode &pai, const QString &parte) {
        return pai.AppendChild(CriarElemento(nomeDoGrupo(parte)));
    });

    // The tests that skip a row come before its group is asked for, because that request can
    // append the group's element and would leave it empty.
    for (const TCampoABRASFv2 &c : Campos()) {
        const int ocorrencia = c.ocorrenciaDoItem ? NrOcorrItemListaServico : c.Ocorrencia(*this);
        // Only a negative switch stops a row here; 0 and 1 both go on, and GerarCampo receives the
        // number to settle what an empty value does.
        if (ocorrencia < 0 || (c.quando && !c.quando(NFSe)))
            continue;
        // Matches the group "Servico" exactly, so rows under "Servico/Valores" are still written.
        if (!GerarTagServicos && c.grupo == u"Servico"_s)
            continue;
        if (c.grupo == u"Tomador"_s && c.tag == u"NifTomador"_s && !GerarTagNifTomador)
            continue;
        // The RPS number row is the moment at which the "Rps" element gets its identifier. A field
        // table without this row, or with it switched off, leaves "Rps" without one.
        if (c.grupo == u"Rps/IdentificacaoRps"_s && c.tag == u"Numero"_s && presentes.value(u"Rps"_s)) {
            DefinirIDRps();
            if (!identificador.isEmpty() && GerarIDRps)
                if (TVIVoXmlNode *g = grupos.Grupo(u"Rps"_s))
                    g->SetAttribute(identificador, NFSe.InfID.ID);
        }
        if (CodigoPaisDoTomadorOmitido(NFSe, c.grupo, c.tag, ocorrencia))
            continue;
        // Without a node for its group the row is dropped, as happens to the "Tomador/Endereco"
        // rows of a taker abroad.
        TVIVoXmlNode *pai = grupos.Grupo(c.grupo);
        if (!pai)
            continue;
        // These rows bypass GerarCampo: their type, bounds and description are not used, and an
        // empty document writes nothing even when the switch is 1.
        if (c.forma == TCampoABRASFv2::Forma::CpfCnpj) {
            const QString doc = c.valor(ctx).toString();
            if (!doc.isEmpty())
                pai->AppendChild(GerarCPFCNPJ(doc));
            continue;
        }
        // Rate rows ignore the type in the table, so FormatoAliq alone changes the decimals of all
        // of them.
        TVIVoTipoCampo tipo = c.forma == TCampoABRASFv2::Forma::Aliquota ? FormatoAliq : c.tipo;
        int min = c.limitesDasOcorrencias ? TNFSeWClass::NrMinExigISS : c.min;
        int max = c.limitesDasOcorrencias ? TNFSeWClass::NrMaxExigISS : c.max;
        // A city's writer may date the issue and the competence with their
        // time (FormatoEmissao, FormatoCompetencia); the layout dates them alone.
        const bool emissao = c.grupo == u"Rps"_s && c.tag == u"DataEmissao"_s;
        // Only tcDatHor changes the row; any other format leaves the table's type and bounds. The
        // length is then exactly 19, as in 2024-05-01T10:30:00. "Competencia" counts only directly
        // under the declaration.
        if ((emissao || (c.grupo.isEmpty() && c.tag == u"Competencia"_s))
            && (emissao ? FormatoEmissao : FormatoCompetencia) == TVIVoTipoCampo::tcDatHor) {
            tipo = TVIVoTipoCampo::tcDatHor;
            min = max = 19;
        }
        pai->AppendChild(GerarCampo(tipo, c.id, c.tag, min, max, ocorrencia, c.valor(ctx), c.descricao));
    }
    // The taker is looked up by its final name, since "Tomador" would not be found in a 2.04 tree.
    // If no taker element was written, the foreign address is left out too.
    if (exterior)
        if (TVIVoXmlNode *tomador = inf->Childrens().FindAnyNs(nomeDoGrupo(u"Tomador"_s))) {
            // Where "Endereco" would be: before the first element that
            // follows the address.
            TVIVoXmlNode *depois = nullptr;
            // The names stand in layout order and the first one present wins: with no "Contato"
            // but an "InscricaoEstadual", the address goes before the latter. An element added to
            // the layout after the address belongs in this list.
            for (const QString &seguinte : {u"Contato"_s, u"InscricaoEstadual"_s, u"AtualizaTomador"_s, u"TomadorExterior"_s})
                if ((depois = tomador->Childrens().FindAnyNs(seguinte)))
                    break;
            if (depois)
                tomador->InsertBefore(GerarEnderecoExteriorTomador(), depois);
            else
                tomador->AppendChild(GerarEnderecoExteriorTomador());
        }
    return true;
}

bool TNFSeW_ABRASFv2::TomadorNoExterior() const
{
    // A note whose taker's country was never filled (0) is a taker at home:
    // with the 2.04 group on for every note, it would otherwise send every
    // Brazilian taker's street as an address abroad.
    const TEndereco &e = NFSe.Tomador.Endereco;
    return GerarEnderecoExterior && e.CodigoPais != 0 && e.CodigoPais != 1058 && !e.Endereco.trimmed().isEmpty();
}

// An override changes only the code that is written; TomadorNoExterior still tests the model's own
// code.
int TNFSeW_ABRASFv2::CodigoPaisTomadorExterior() const { return NFSe.Tomador.Endereco.CodigoPais; }

// Joins the parts that are not blank, so a missing one leaves no stray comma: "Rua A", "10", ""
// and "Centro" give "Rua A, 10, Centro".
std::unique_ptr<TVIVoXmlNode> TNFSeW_ABRASFv2::GerarEnderecoExteriorTomador()
{
    const TEndereco &e = NFSe.Tomador.Endereco;
    QStringList partes;
    for (const QString &p : {e.Endereco, e.Numero, e.Complemento, e.Bairro})
        if (!p.trimmed().isEmpty())
            partes.append(p.trimmed());
    auto no = CriarElemento(u"EnderecoExterior"_s);
    no->AppendChild(GerarCampo(TVIVoTipoCampo::tcInt, u"#44"_s, u"CodigoPais"_s, 4, 4, 1, CodigoPaisTomadorExterior(),
                               u"Código do País"_s));
    no->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#39"_s, u"EnderecoCompletoExterior"_s, 1, 255, 1,
                               partes.join(u", "_s), u"Endereço completo no exterior"_s));
    return no;
}

// Call it after GerarXml, which starts a new document, and once per run, because each call appends
// another group at the end of the declaration.
void TNFSeW_ABRASFv2::AcrescentarGrupoIBSCBSNaDeclaracao()
{
    if (!TemGrupoIBSCBSDPS(NFSe.IBSCBS))
        return;
    vx::dfe::TVIVoXmlNode *raiz = Document().Root();
    // With no root, or no declaration among the root's children, nothing is appended and no error
    // is raised.
    if (vx::dfe::TVIVoXmlNode *inf = raiz ? raiz->Childrens().FindAnyNs(u"InfDeclaracaoPrestacaoServico"_s) : nullptr)
        inf->AppendChild(GerarXMLIBSCBSDPS(NFSe.IBSCBS));
}

} // namespace vx::nfse
