/*
 * Builds and reads the Giss messages by letting the ABRASF 2 base class do its part first and
 * adjusting the result afterwards. The provider changes the finished text: a batch gets namespace
 * declarations on its opening elements, while queries and the cancellation pass through
 * ComPrefixos, in both cases only when the base recorded no error. The writer appends its extra
 * groups to the tree the base has produced, and the reader goes back over the parsed tree for
 * those groups. A note in memory holds central bank country codes, so the conversion to ISO
 * happens while writing and is undone at the end of reading.
 */
#include "fiscal/nfse/providers/Giss/ProvedorGiss.h"

#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/ReformaTributaria.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/ValoresEmitidosIBSCBS.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;

void TVIVoNFSeProviderGiss204::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderGiss204>(u"TVIVoNFSeProviderGiss204"_s);
}

// The types' namespace is taken from the definition of the RPS message, so changing that entry
// also changes the batch, the queries and the cancellation. Without the entry the result is an
// empty string.
QString TVIVoNFSeProviderGiss204::nsTipos() const
{
    const TDocElement *rps = ConfigMsgDados.Mensagem(u"XmlRps"_s);
    return rps ? rps->xmlns : QString();
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderGiss204::NovoEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_Giss204>(*this, nfse);
    // The taker's element name has to stay equal to the one TNFSeR_Giss204::LerXml looks up, or a
    // foreign address written here is not found again.
    w->TagTomador = u"TomadorServico"_s;
    w->GerarEnderecoExterior = true;
    return w;
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderGiss204::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_Giss204>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

// Works on the text in a single pass: tags are rewritten and whatever stands between them is
// copied as it is. With only "Prestador" in daMensagem, a root in namespace "m" that holds
// Prestador and, inside it, CpfCnpj becomes ns3:root, ns3:Prestador and ns4:CpfCnpj, with ns3
// bound to "m" and ns4 to nsTipos.
QString TVIVoNFSeProviderGiss204::ComPrefixos(const QString &mensagem, const QString &nsTipos,
                                              const QStringList &daMensagem)
{
    // The captures are the closing slash, the name, the attributes and the slash of an empty
    // element. A name must begin with a letter or underscore, so an XML declaration does not match
    // and is copied as text. The name stops at a colon, which is why the input must not carry
    // prefixes yet.
    static const QRegularExpression tag(u"<(/?)([A-Za-z_][\\w.-]*)([^<>]*?)(/?)>"_s);
    // Matches the default declaration only: a prefixed one has a colon where this pattern wants
    // the equals sign.
    static const QRegularExpression xmlns(u"\\sxmlns=\"([^\"]*)\""_s);
    QString saida;
    // End of the last tag handled; the text from here to the next match still has to be copied.
    qsizetype de = 0;
    bool raiz = true;
    QString raizDaMensagem;
    for (QRegularExpressionMatchIterator it = tag.globalMatch(mensagem); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        saida += QStringView(mensagem).mid(de, m.capturedStart() - de);
        de = m.capturedEnd();
        // The message is not signed yet: every tag is the layout's.
        const QString nome = m.captured(2);
        QString atributos = m.captured(3);
        // The choice goes by name alone, at any depth, so a listed name gets "ns3" wherever it
        // appears. Opening and closing tags take the same path and therefore agree; the root's
        // name is remembered because its closing tag arrives when raiz is already false.
        const QString prefixo = (raiz || nome == raizDaMensagem || daMensagem.contains(nome)) ? u"ns3:"_s : u"ns4:"_s;
        // The root's default namespace moves to "ns3" and its default declaration is dropped,
        // since both prefixes are declared here once for the whole message.
        if (raiz) {
            const QRegularExpressionMatch ns = xmlns.match(atributos);
            const QString nsMensagem = ns.hasMatch() ? ns.captured(1) : QString();
            atributos.remove(xmlns);
            atributos = u" xmlns:ns3=\""_s + nsMensagem + u"\" xmlns:ns4=\""_s + nsTipos + u'"' + atributos;
            raiz = false;
            raizDaMensagem = nome;
        }
        saida += u'<' + m.captured(1) + prefixo + nome + atributos + m.captured(4) + u'>';
    }
    // Whatever follows the last tag; for a text without tags this is the whole message.
    saida += QStringView(mensagem).mid(de);
    return saida;
}

// Only the two batch modes are changed. In the other modes the message stays as the base wrote it.
void TVIVoNFSeProviderGiss204::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    TVIVoNFSeProviderABRASFv2::GerarMsgDadosEmitir(r, params);
    if (!r.Erros.isEmpty() || (r.ModoEnvio != TmodoEnvio::meLoteAssincrono && r.ModoEnvio != TmodoEnvio::meLoteSincrono))
        return;
    // The batch's inner elements are of the types' schema.
    const QString tipos = u" xmlns=\""_s + nsTipos() + u'"';
    QString t = r.ArquivoEnvio;
    // Each before the list of RPS, whose own groups stay as they are.
    for (const QString &e : {u"NumeroLote"_s, u"Prestador"_s, u"QuantidadeRps"_s, u"ListaRps"_s}) {
        // Searched again on each turn because every insertion moves the text after it. The bracket
        // is left open so that the list is still found if it has attributes.
        const qsizetype lista = t.indexOf(u"<ListaRps"_s);
        // Only an opening tag without attributes matches, so an element that already has some is
        // left alone.
        const qsizetype i = t.indexOf(u'<' + e + u'>');
        // The comparison admits equality so that ListaRps itself gets the declaration, while a
        // Prestador first found inside an RPS is passed over. The insertion point is just before
        // the closing bracket: for "Prestador", nine letters, found at 100, it is 110.
        if (i >= 0 && (lista < 0 || i <= lista))
            t.insert(i + 1 + e.size(), tipos);
    }
    r.ArquivoEnvio = t;
}

// The base fills ArquivoEnvio, so the prefixes can only be added after it, and not when it stopped
// with an error.
void TVIVoNFSeProviderGiss204::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeporRps(r);
    if (r.Erros.isEmpty())
        r.ArquivoEnvio = ComPrefixos(r.ArquivoEnvio, nsTipos(), {u"IdentificacaoRps"_s, u"Prestador"_s});
}

// NumeroLote and Prestador belong to the message here but to the types in the batch, so the lists
// of names cannot be shared between operations.
void TVIVoNFSeProviderGiss204::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    TVIVoNFSeProviderABRASFv2::PrepararConsultaLoteRps(r);
    if (r.Erros.isEmpty())
        r.ArquivoEnvio = ComPrefixos(r.ArquivoEnvio, nsTipos(), {u"Prestador"_s, u"Protocolo"_s, u"NumeroLote"_s});
}

void TVIVoNFSeProviderGiss204::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r)
{
    TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeporFaixa(r);
    // The range is the message's own group, its numbers with it.
    if (r.Erros.isEmpty())
        r.ArquivoEnvio = ComPrefixos(r.ArquivoEnvio, nsTipos(),
                                     {u"Prestador"_s, u"Faixa"_s, u"NumeroNfseInicial"_s, u"NumeroNfseFinal"_s, u"Pagina"_s});
}

namespace {
// The groups of the services queries that are the message's own.
QStringList gruposDosServicos(const QString &emitente)
{
    // The parameter is the element that identifies who asks. For services provided it repeats the
    // fixed "Prestador", which changes nothing because the list is only searched.
    return {emitente,        u"NumeroNfse"_s, u"PeriodoEmissao"_s, u"PeriodoCompetencia"_s, u"DataInicial"_s,
            u"DataFinal"_s,  u"Prestador"_s,  u"Tomador"_s,        u"Intermediario"_s,      u"Pagina"_s};
}
} // namespace

void TVIVoNFSeProviderGiss204::PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r)
{
    TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeServicoPrestado(r);
    if (r.Erros.isEmpty())
        r.ArquivoEnvio = ComPrefixos(r.ArquivoEnvio, nsTipos(), gruposDosServicos(u"Prestador"_s));
}

// Here the one who asks is "Consulente", and "Prestador" remains in the list as a group of its
// own.
void TVIVoNFSeProviderGiss204::PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r)
{
    TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeServicoTomado(r);
    if (r.Erros.isEmpty())
        r.ArquivoEnvio = ComPrefixos(r.ArquivoEnvio, nsTipos(), gruposDosServicos(u"Consulente"_s));
}

void TVIVoNFSeProviderGiss204::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    TVIVoNFSeProviderABRASFv2::PrepararCancelaNFSe(r);
    if (!r.Erros.isEmpty())
        return;
    // The company's own city, whatever city the request names.
    static const QRegularExpression municipio(u"<CodigoMunicipio>[^<]*</CodigoMunicipio>"_s);
    // The city has to be replaced before ComPrefixos runs, because the pattern knows the element
    // only without a prefix. Every occurrence is replaced, one with empty content included.
    QString t = r.ArquivoEnvio;
    t.replace(municipio, u"<CodigoMunicipio>"_s + QString::number(Configuracoes().Geral().CodigoMunicipio())
                             + u"</CodigoMunicipio>"_s);
    r.ArquivoEnvio =
        ComPrefixos(t, nsTipos(), {u"Pedido"_s, u"CodigoVerificacao"_s, u"MotivoCancelamento"_s});
}

namespace {

// Zero and negative amounts both count as not informed.
bool positivo(const Decimal &d) { return d > Decimal(); }

} // namespace

// Foreign trade, when the service has a value in the foreign currency.
std::unique_ptr<vx::dfe::TVIVoXmlNode> TNFSeW_Giss204::GerarComExt()
{
    using vx::dfe::TVIVoTipoCampo;
    const TComExterior &c = NFSe.Servico.comExt;
    // The amount in foreign currency alone decides: with it at zero the group is left out even if
    // the other fields are filled. Null tells GerarXml to append nothing.
    if (!positivo(c.vServMoeda))
        return nullptr;
    auto g = CriarElemento(u"comExt"_s);
    // A field that yields no node is skipped, so the optional ones below need no test of their
    // own.
    const auto filho = [&g](std::unique_ptr<vx::dfe::TVIVoXmlNode> n) {
        if (n)
            g->AppendChild(std::move(n));
    };
    filho(GerarCampo(TVIVoTipoCampo::tcStr, u"#1"_s, u"mdPrestacao"_s, 1, 1, 1, mdPrestacaoToStr(c.mdPrestacao)));
    filho(GerarCampo(TVIVoTipoCampo::tcStr, u"#2"_s, u"vincPrest"_s, 1, 1, 1, vincPrestToStr(c.vincPrest)));
    filho(GerarCampo(TVIVoTipoCampo::tcInt, u"#3"_s, u"tpMoeda"_s, 3, 3, 1, c.tpMoeda));
    filho(GerarCampo(TVIVoTipoCampo::tcDe2, u"#4"_s, u"vServMoeda"_s, 1, 15, 1, QVariant::fromValue(c.vServMoeda)));
    filho(GerarCampo(TVIVoTipoCampo::tcStr, u"#5"_s, u"mecAFComexP"_s, 2, 2, 1, mecAFComexPToStr(c.mecAFComexP)));
    filho(GerarCampo(TVIVoTipoCampo::tcStr, u"#6"_s, u"mecAFComexT"_s, 2, 2, 1, mecAFComexTToStr(c.mecAFComexT)));
    filho(GerarCampo(TVIVoTipoCampo::tcStr, u"#7"_s, u"movTempBens"_s, 1, 1, 1, MovTempBensToStr(c.movTempBens)));
    // The 0 before the value marks these two numbers as optional, where the other fields pass 1.
    filho(GerarCampo(TVIVoTipoCampo::tcStr, u"#8"_s, u"nDI"_s, 1, 12, 0, c.nDI));
    filho(GerarCampo(TVIVoTipoCampo::tcStr, u"#9"_s, u"nRE"_s, 1, 12, 0, c.nRE));
    filho(GerarCampo(TVIVoTipoCampo::tcInt, u"#10"_s, u"mdic"_s, 1, 1, 1, c.mdic));
    return g;
}

// The federal taxes ("tribFed") and the tax burden ("totTrib"), when the
// note names its PIS/COFINS situation.
std::unique_ptr<vx::dfe::TVIVoXmlNode> TNFSeW_Giss204::GerarTrib()
{
    using vx::dfe::TVIVoTipoCampo;
    const TtribFed &f = NFSe.Servico.Valores.tribFed;
    // Without a situation code the whole group is dropped, the tax burden included, even if its
    // percentages are filled.
    if (f.CST == TCST::cstVazio)
        return nullptr;
    auto trib = CriarElemento(u"trib"_s);
    auto fed = CriarElemento(u"tribFed"_s);
    auto pc = CriarElemento(u"piscofins"_s);
    const auto em = [](std::unique_ptr<vx::dfe::TVIVoXmlNode> &pai, std::unique_ptr<vx::dfe::TVIVoXmlNode> n) {
        if (n)
            pai->AppendChild(std::move(n));
    };
    em(pc, GerarCampo(TVIVoTipoCampo::tcStr, u"#1"_s, u"CST"_s, 2, 2, 1, CSTToStr(f.CST)));
    // Situations 04 and 06 require both rates even when they are zero. With every amount at zero,
    // 06 still writes the two rates, while another situation writes the CST alone.
    const bool aliquotasSempre = f.CST == TCST::cst04 || f.CST == TCST::cst06;
    if (aliquotasSempre || positivo(f.vBCPisCofins) || positivo(f.pAliqPis) || positivo(f.pAliqCofins)
        || positivo(f.vPis) || positivo(f.vCofins)) {
        const int aliq = aliquotasSempre ? 1 : 0;
        em(pc, GerarCampo(TVIVoTipoCampo::tcDe2, u"#2"_s, u"vBCPisCofins"_s, 1, 15, 0, QVariant::fromValue(f.vBCPisCofins)));
        em(pc, GerarCampo(TVIVoTipoCampo::tcDe2, u"#3"_s, u"pAliqPis"_s, 1, 5, aliq, QVariant::fromValue(f.pAliqPis)));
        em(pc, GerarCampo(TVIVoTipoCampo::tcDe2, u"#4"_s, u"pAliqCofins"_s, 1, 5, aliq, QVariant::fromValue(f.pAliqCofins)));
        em(pc, GerarCampo(TVIVoTipoCampo::tcDe2, u"#5"_s, u"vPis"_s, 1, 15, 0, QVariant::fromValue(f.vPis)));
        em(pc, GerarCampo(TVIVoTipoCampo::tcDe2, u"#6"_s, u"vCofins"_s, 1, 15, 0, QVariant::fromValue(f.vCofins)));
        em(pc, GerarCampo(TVIVoTipoCampo::tcStr, u"#7"_s, u"tpRetPisCofins"_s, 1, 1, 0, tpRetPisCofinsToStr(f.tpRetPisCofins)));
    }
    fed->AppendChild(std::move(pc));
    trib->AppendChild(std::move(fed));
    const TtotTrib &t = NFSe.Servico.Valores.totTrib;
    auto tot = CriarElemento(u"totTrib"_s);
    // One positive percentage is enough for all three to be written: 13.45, 0 and 2 go out
    // together, the zero included. With none positive, the single Simples Nacional percentage
    // takes their place.
    if (positivo(t.pTotTribFed) || positivo(t.pTotTribEst) || positivo(t.pTotTribMun)) {
        auto p = CriarElemento(u"pTotTrib"_s);
        em(p, GerarCampo(TVIVoTipoCampo::tcDe2, u"#8"_s, u"pTotTribFed"_s, 1, 5, 1, QVariant::fromValue(t.pTotTribFed)));
        em(p, GerarCampo(TVIVoTipoCampo::tcDe2, u"#9"_s, u"pTotTribEst"_s, 1, 5, 1, QVariant::fromValue(t.pTotTribEst)));
        em(p, GerarCampo(TVIVoTipoCampo::tcDe2, u"#10"_s, u"pTotTribMun"_s, 1, 5, 1, QVariant::fromValue(t.pTotTribMun)));
        tot->AppendChild(std::move(p));
    } else {
        em(tot, GerarCampo(TVIVoTipoCampo::tcDe2, u"#11"_s, u"pTotTribSN"_s, 1, 5, 1, QVariant::fromValue(t.pTotTribSN)));
    }
    trib->AppendChild(std::move(tot));
    return trib;
}

bool TNFSeW_Giss204::GerarXml()
{
    const int bacen = NFSe.Servico.CodigoPais;
    // The code is swapped only while the base writes and is put back right after, so the note
    // keeps its central bank code and a second run does not convert it twice. Zero means no
    // country and is not looked up.
    NFSe.Servico.CodigoPais = bacen ? CodPaisBacenToCodISO(bacen) : 0;
    const bool ok = TNFSeW_ABRASFv2::GerarXml();
    NFSe.Servico.CodigoPais = bacen;
    // The tax-reform group closes "Valores", without receiver, property,
    // regular regime, deferral or presumed credit.
    using vx::dfe::TVIVoXmlNode;
    // Each step of the search accepts a missing parent, so a document without one of these groups
    // simply skips what would go inside it.
    TVIVoXmlNode *rps = Document().Root();
    TVIVoXmlNode *inf = rps ? rps->Childrens().FindAnyNs(u"InfDeclaracaoPrestacaoServico"_s) : nullptr;
    TVIVoXmlNode *servico = inf ? inf->Childrens().FindAnyNs(u"Servico"_s) : nullptr;
    TVIVoXmlNode *valores = servico ? servico->Childrens().FindAnyNs(u"Valores"_s) : nullptr;
    // The order of the appends is the order in the document: "trib" comes before the tax reform
    // group in "Valores", and "comExt" ends "Servico".
    if (valores)
        if (auto trib = GerarTrib())
            valores->AppendChild(std::move(trib));
    if (servico)
        if (auto comExt = GerarComExt())
            servico->AppendChild(std::move(comExt));
    if (valores && TemDadosDaReforma(NFSe.IBSCBS)) {
        // These are members of the writer, so they have to be set before the inherited generator
        // is called.
        GerarDest = GerarImovel = GerarTribRegular = GerargDif = false;
        NrOcorrcCredPres = -1;
        valores->AppendChild(GerarXMLIBSCBSDPS(NFSe.IBSCBS));
    }
    return ok;
}

std::unique_ptr<vx::dfe::TVIVoXmlNode> TNFSeW_Giss204::GerarValoresIBSCBS(const Tvalorestrib &valores)
{
    auto no = TNFSeW_ABRASFv2::GerarValoresIBSCBS(valores);
    // The additions come from the issued note's data in infNFSe and not from the valores
    // parameter.
    AcrescentarValoresEmitidosIBSCBS(*this, *no, NFSe.infNFSe.IBSCBS);
    return no;
}

int TNFSeW_Giss204::CodigoPaisTomadorExterior() const
{
    const int bacen = NFSe.Tomador.Endereco.CodigoPais;
    return bacen ? CodPaisBacenToCodISO(bacen) : 0;
}

std::unique_ptr<vx::dfe::TVIVoXmlNode> TNFSeW_Giss204::GerarEnderecoExteriorTomador()
{
    using vx::dfe::TVIVoTipoCampo;
    auto no = TNFSeW_ABRASFv2::GerarEnderecoExteriorTomador();
    const TEndereco &e = NFSe.Tomador.Endereco;
    // The postcode decides for all three fields. Without it the base's address goes as it is; with
    // it, city and region are passed as required too.
    if (e.CEP.trimmed().isEmpty())
        return no;
    no->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#45"_s, u"cEndPost"_s, 1, 11, 1, e.CEP.trimmed()));
    no->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#43"_s, u"xCidade"_s, 1, 60, 1, e.xMunicipio.trimmed()));
    no->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#44"_s, u"xEstProvReg"_s, 1, 60, 1, e.UF.trimmed()));
    return no;
}

bool TNFSeR_Giss204::LerXml()
{
    const bool ok = TNFSeR_ABRASFv2::LerXml();
    using vx::dfe::TVIVoXmlNode;
    // Searched through the whole tree and in any namespace, so the group is found at whatever
    // depth it stands.
    const TVIVoXmlNode *inf = vx::dfe::FindInTreeAnyNs(Document().Root(), u"InfDeclaracaoPrestacaoServico"_s);
    const TVIVoXmlNode *tomador = inf ? inf->Childrens().FindAnyNs(u"TomadorServico"_s) : nullptr;
    if (const TVIVoXmlNode *ext = tomador ? tomador->Childrens().FindAnyNs(u"EnderecoExterior"_s) : nullptr) {
        TEndereco &e = NFSe.Tomador.Endereco;
        // When the foreign address is present it replaces all five fields, and a child that is
        // missing empties its field. A country that is not a number becomes 0.
        e.CodigoPais = TextoDoFilho(*ext, u"CodigoPais"_s).toInt();
        e.Endereco = TextoDoFilho(*ext, u"EnderecoCompletoExterior"_s);
        e.CEP = TextoDoFilho(*ext, u"cEndPost"_s);
        e.xMunicipio = TextoDoFilho(*ext, u"xCidade"_s);
        e.UF = TextoDoFilho(*ext, u"xEstProvReg"_s);
    }
    const TVIVoXmlNode *servico = inf ? inf->Childrens().FindAnyNs(u"Servico"_s) : nullptr;
    const TVIVoXmlNode *valores = servico ? servico->Childrens().FindAnyNs(u"Valores"_s) : nullptr;
    const TVIVoXmlNode *ibscbs = valores ? valores->Childrens().FindAnyNs(u"IBSCBS"_s) : nullptr;
    // This lower-case "valores" is the group inside IBSCBS, not the service's "Valores" two levels
    // above.
    if (const TVIVoXmlNode *v = ibscbs ? ibscbs->Childrens().FindAnyNs(u"valores"_s) : nullptr)
        LerValoresEmitidosIBSCBS(*v, NFSe.infNFSe.IBSCBS);
    // Converted last because the taker's code was stored above just as it came in the XML. Doing
    // this earlier would let the raw ISO code overwrite the converted one.
    if (NFSe.Servico.CodigoPais)
        NFSe.Servico.CodigoPais = CodISOToCodPaisBacen(NFSe.Servico.CodigoPais);
    if (NFSe.Tomador.Endereco.CodigoPais)
        NFSe.Tomador.Endereco.CodigoPais = CodISOToCodPaisBacen(NFSe.Tomador.Endereco.CodigoPais);
    return ok;
}

} // namespace vx::nfse
