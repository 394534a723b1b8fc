/*
 * Connects the common ABRASF v2 layout to one city system in its versions 2.00, 2.02 and 2.04. The
 * provider constructors set the sending options, a definition names the services and the renamed
 * operation, and CriarTransporte supplies the SOAP call and the unwrapping of its reply. The 2.02
 * provider inherits the 2.00 transport and replaces the definition and the writer, while 2.04 has
 * its own transport and borrows the reply clean-up. The writers run the ABRASF configuration first
 * and then adjust it; the 2.02 writer also rebuilds the service part of the finished XML tree.
 */
#include "fiscal/nfse/providers/fintelISS/ProvedorfintelISS.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoComTodosOsServicos.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace {

// The range query goes under the system's own word in every version.
QHash<QString, QString> operacoes()
{
    // The definitions of 2.00, 2.02 and 2.04 share this table, so a change here reaches all three.
    return {{u"ConsultarNFSePorFaixa"_s, u"ConsultarNfseFaixa"_s}};
}

// The city's production XML namespace in every message of 2.02 (also in
// homologation); none when the city has none.
vx::IniFile definicao202(TConfiguracoesNFSe &cfg, const vx::IniFile &d)
{
    // A definition that already has sections is used as it came, without the city's namespace
    // being added; the one built below serves only an empty definition.
    if (!d.sections().isEmpty())
        return d;
    DefinicaoDaCidadeABRASFv2 def;
    def.Versao = u"2.02"_s;
    def.Servicos = TodosOsServicosABRASFv2();
    def.GeralExtra = u"NameSpaceServico=http://ws.fintelcloud.example/WebService\n"_s;
    // The lookup uses the city code configured at this moment. It runs while the provider is being
    // built, so the code must be set before construction, and a later change of city does not
    // alter the definition already made.
    def.NameSpace = cfg.Cidades().Valor(QString::number(cfg.Geral().CodigoMunicipio()), u"ProXMLNameSpace"_s);
    // The header declares the messages' namespace too.
    if (!def.NameSpace.isEmpty())
        def.Cabecalho = u"<cabecalho xmlns=\""_s + def.NameSpace.toHtmlEscaped()
                        + u"\" versao=\"2.02\"><versaoDados>%VersaoDados%</versaoDados></cabecalho>"_s;
    def.AssinarRpsSubstituicao = false;
    def.Operacoes = operacoes();
    return vx::IniFile::fromText(def.Texto());
}

} // namespace

TVIVoNFSeProviderfintelISS200::TVIVoNFSeProviderfintelISS200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                             const vx::IniFile &definicao)
    : TProvedorABRASFv2ComNameSpace(configuracoes, ssl, definicao)
{
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    // The 2.02 constructor runs after this one and clears the attribute again.
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

// The published schemas of the program do not hold the system's own
// ("nfseV202.xsd", per city): the messages are checked by the field rules.
QString TVIVoNFSeProviderfintelISS200::DefinicaoPadrao()
{
    // 2.02 inherits this static method. The city's namespace cannot be put in here because it
    // depends on the configuration, which a static method without arguments does not have;
    // definicao202 adds it at construction.
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.02"_s;
    d.Servicos = TodosOsServicosABRASFv2();
    d.GeralExtra = u"NameSpaceServico=http://ws.fintelcloud.example/WebService\n"_s;
    // The substitution's RPS goes unsigned in every version.
    d.AssinarRpsSubstituicao = false;
    d.Operacoes = operacoes();
    return d.Texto();
}

void TVIVoNFSeProviderfintelISS200::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderfintelISS200>(u"TVIVoNFSeProviderfintelISS200"_s);
}

QString TVIVoNFSeProviderfintelISS200::SemXsiNil(const QString &retorno)
{
    // Matches only this exact spelling, with its leading space and double quotes, and leaves the
    // rest of the reply as it is. The copy is there because remove() changes the string it is
    // called on and the argument is const.
    return QString(retorno).remove(u" xsi:nil=\"true\""_s);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderfintelISS200::CriarTransporte()
{
    using T = TransporteSoapDaCidade;
    // The first function builds the envelope content of a call, the second takes the answer out of
    // the SOAP body. 2.02 uses both unchanged through inheritance.
    return TransporteDoServico(
        ConfigGeral().UseCertificateHTTP,
        [](const ChamadaNFSe &c, const QString &ns) {
            // Header and message travel as text inside their elements, so their own markup does
            // not become part of the envelope. The action is the service namespace, a slash and
            // the operation: the range query ends in "/ConsultarNfseFaixa".
            return T::OperacaoNoPrefixo(u"web"_s, c.Operacao,
                                        u"<web:cabecalho>"_s + T::ComoTexto(c.Cabecalho) + u"</web:cabecalho><web:xml>"_s
                                            + T::ComoTexto(c.Mensagem) + u"</web:xml>"_s,
                                        ns, ns + u'/' + c.Operacao);
        },
        [](const QString &corpo, const ChamadaNFSe &c) {
            // The result element is named after the operation called, so a renamed operation is
            // looked for under its new name. The nil attributes go after the content is taken out.
            return SemXsiNil(T::ConteudoPeloCaminho(corpo, {c.Operacao + u"Result"_s}));
        });
}

// definicao202 is evaluated before the base constructor starts, because the base receives the
// finished definition. It therefore works on the configuration object alone and cannot use
// anything of the provider.
TVIVoNFSeProviderfintelISS202::TVIVoNFSeProviderfintelISS202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                             const vx::IniFile &definicao)
    : TVIVoNFSeProviderfintelISS200(configuracoes, ssl, definicao202(configuracoes, definicao))
{
    // The RPS goes unsigned into a signed batch without a version attribute.
    ConfigAssinar.Rps = false;
    // Undoes the "versao" that the 2.00 constructor has just set; the base constructor runs first,
    // so the clearing has to happen in this body.
    ConfigWebServices.AtribVerLote.clear();
    ConfigGeral().DetalharServico = true;
    ConfigGeral().Particularidades.PermiteMaisDeUmServico = true;
    ConfigGeral().Particularidades.PermiteTagOutrasInformacoes = true;
}

void TVIVoNFSeProviderfintelISS202::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderfintelISS202>(u"TVIVoNFSeProviderfintelISS202"_s);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderfintelISS202::CriarEscritor(TNFSe &nfse)
{
    // The inherited 2.00 class is tied to the 2.00 writer by its template argument; without this
    // override 2.02 would write its notes with that one.
    return CriarEscritorDoMembro<TNFSeW_fintelISS202>(*this, nfse);
}

TVIVoNFSeProviderfintelISS204::TVIVoNFSeProviderfintelISS204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                             const vx::IniFile &definicao)
    : TProvedorABRASFv2DoMembro(configuracoes, ssl, definicao)
{
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigGeral().DetalharServico = true;
    ConfigGeral().Particularidades.PermiteMaisDeUmServico = true;
    ConfigGeral().Particularidades.PermiteTagOutrasInformacoes = true;
    ConfigAssinar.Rps = false;
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

QString TVIVoNFSeProviderfintelISS204::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.04"_s;
    d.Servicos = TodosOsServicosABRASFv2();
    d.GeralExtra = u"GerarPrestadorLoteRps=1\n"_s;
    d.AssinarRpsSubstituicao = false;
    d.Operacoes = operacoes();
    return d.Texto();
}

void TVIVoNFSeProviderfintelISS204::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderfintelISS204>(u"TVIVoNFSeProviderfintelISS204"_s);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderfintelISS204::CriarTransporte()
{
    // Copied each time a transport is created, so a changed option takes effect with the next
    // transport. The SSL object is held by reference and the setting stays on it afterwards.
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    // This class does not derive from the 2.00 provider; it can pass SemXsiNil as the reply filter
    // because that method is public and static.
    return TransporteSoapDaCidade::AbrasfNoPrefixo(m_ssl, u"nfse"_s, {}, u"/"_s,
                                                   &TVIVoNFSeProviderfintelISS200::SemXsiNil);
}

TNFSeW_fintelISS200::TNFSeW_fintelISS200(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // The name is qualified because a virtual call inside a constructor does not reach a class
    // derived further down; a subclass with its own settings has to call its own version.
    TNFSeW_fintelISS200::Configuracao();
}

void TNFSeW_fintelISS200::Configuracao()
{
    // The base settings come first, so that the values below stand over whatever the base
    // assigned.
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrAliquota = 1;
    NrOcorrCodigoPaisServico = 1;
    NrOcorrDataPagamento = 0;
}

TNFSeW_fintelISS202::TNFSeW_fintelISS202(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_fintelISS202::Configuracao();
}

void TNFSeW_fintelISS202::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrAliquota = 1;
    NrOcorrCodigoPaisServico = 1;
    // GerarValoresServico reads these counts when it writes the note-wide taxes, so they decide
    // the occurrence given to each of those fields.
    NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorIr = NrOcorrValorCsll = NrOcorrValorIss = 1;
    NrOcorrInformacoesComplemetares = 0;
    NrOcorrOutrasInformacoes = 0;
    FormatoEmissao = FormatoCompetencia = vx::dfe::TVIVoTipoCampo::tcDatHor;
    TagTomador = u"TomadorServico"_s;
    GerarIDDeclaracao = false;
    GerarIDRps = true;
}

void TNFSeW_fintelISS202::DefinirIDRps()
{
    // Number "15" and series "A" give "rps15A". Both parts are joined as they stand, without
    // trimming or filtering.
    NFSe.InfID.ID = u"rps"_s + NFSe.IdentificacaoRps.Numero + NFSe.IdentificacaoRps.Serie;
}

bool TNFSeW_fintelISS202::GerarXml()
{
    // The common writer builds the whole document first; what follows only rearranges its tree. If
    // the root or the declaration is not there, the base result is returned and nothing is
    // changed.
    const bool ok = TNFSeW_ABRASFv2::GerarXml();
    TVIVoXmlNode *rps = Document().Root();
    TVIVoXmlNode *inf = rps ? rps->Childrens().FindAnyNs(u"InfDeclaracaoPrestacaoServico"_s) : nullptr;
    if (!inf)
        return ok;
    // The note's values went into each item and into "ValoresServico"; the
    // note-wide "Servico" gives way to the list, in its place.
    if (TVIVoXmlNode *servico = inf->Childrens().FindAnyNs(u"Servico"_s)) {
        // The old element has two jobs before it goes: GerarServicos reads the codes from it and
        // it marks the place of the list. Removing it first would lose both.
        inf->InsertBefore(GerarServicos(*servico), servico);
        inf->Childrens().Remove(servico);
    }
    // Near the end, after the payment date where there is one.
    TVIVoXmlNode *pagamento = inf->Childrens().FindAnyNs(u"DataPagamento"_s);
    // Stays null when there is no payment date or when the date is the last element; in both cases
    // the values are appended at the end. The loop bound i + 1 keeps the access to the following
    // element inside the list.
    TVIVoXmlNode *seguinte = nullptr;
    if (pagamento) {
        const auto filhos = inf->Elements();
        for (std::size_t i = 0; i + 1 < filhos.size(); ++i)
            if (filhos[i] == pagamento)
                seguinte = filhos[i + 1];
    }
    if (seguinte)
        inf->InsertBefore(GerarValoresServico(), seguinte);
    else
        inf->AppendChild(GerarValoresServico());
    return ok;
}

std::unique_ptr<TVIVoXmlNode> TNFSeW_fintelISS202::GerarServicos(const TVIVoXmlNode &servicoDaNota)
{
    // A note without items gives an empty "ListaServicos". The calls below append in the order the
    // elements appear in each "Servico": values, four codes, the text, then the place and
    // liability codes.
    auto lista = CriarElemento(u"ListaServicos"_s);
    // The note's codes as the layout wrote them, in the order of the item.
    auto daNota = [&](TVIVoXmlNode &destino, const QString &tag) {
        // A code the common writer left out is left out of each item too. Only name and text are
        // copied into a new element, since one node cannot stand under several items.
        if (const TVIVoXmlNode *e = servicoDaNota.Childrens().FindAnyNs(tag))
            destino.AppendChild(CriarElemento(e->LocalName()))->setText(e->Content());
    };
    const QString quebraDoEscritor = Opcoes().QuebraLinha;
    const QString quebraDoSistema = Provider().ConfigGeral().QuebradeLinha;
    const auto &itens = NFSe.Servico.ItemServico;
    for (int i = 0; i < itens.Count(); ++i) {
        const TItemServicoCollectionItem &it = itens.Items(i);
        TVIVoXmlNode *servico = lista->AppendChild(CriarElemento(u"Servico"_s));
        servico->AppendChild(GerarItemValores(it));
        for (const QString &tag : {u"IssRetido"_s, u"ItemListaServico"_s, u"CodigoCnae"_s, u"CodigoTributacaoMunicipio"_s})
            daNota(*servico, tag);
        QString descricao = it.Descricao;
        // Both marks must be filled: replacing an empty string would insert the new mark between
        // the characters, and an empty replacement would run the lines together.
        if (!quebraDoEscritor.isEmpty() && !quebraDoSistema.isEmpty())
            descricao.replace(quebraDoEscritor, quebraDoSistema);
        servico->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#32"_s, u"Discriminacao"_s, 1, 2000, NrOcorrDiscriminacao_1,
                                        descricao, u"Discriminação do Serviço"_s));
        for (const QString &tag : {u"CodigoMunicipio"_s, u"CodigoPais"_s, u"ExigibilidadeISS"_s, u"MunicipioIncidencia"_s,
                                   u"NumeroProcesso"_s})
            daNota(*servico, tag);
    }
    return lista;
}

std::unique_ptr<TVIVoXmlNode> TNFSeW_fintelISS202::GerarItemValores(const TItemServicoCollectionItem &it)
{
    auto valores = CriarElemento(u"Valores"_s);
    // Writes one amount with two decimals and a fixed occurrence of 1, in the order of the calls
    // below.
    const auto de2 = [&](const QString &tag, const Decimal &v, const QString &descricao) {
        valores->AppendChild(GerarCampo(TVIVoTipoCampo::tcDe2, u"#13"_s, tag, 1, 15, 1, QVariant::fromValue(v), descricao));
    };
    de2(u"ValorServicos"_s, it.ValorTotal, u"Valor dos serviços"_s);
    de2(u"ValorDeducoes"_s, it.ValorDeducoes, u"Valor das deduções"_s);
    de2(u"ValorIss"_s, it.ValorISS, u"Valor do ISS"_s);
    valores->AppendChild(GerarCampo(FormatoAliq, u"#25"_s, u"Aliquota"_s, 1, 5, 1, QVariant::fromValue(it.Aliquota),
                                    u"Alíquota"_s));
    de2(u"BaseCalculo"_s, it.BaseCalculo, u"Base de cálculo"_s);
    return valores;
}

std::unique_ptr<TVIVoXmlNode> TNFSeW_fintelISS202::GerarValoresServico()
{
    auto valores = CriarElemento(u"ValoresServico"_s);
    const TValores &v = NFSe.Servico.Valores;
    // The order of the rows is the order of the elements. The pointers refer to the note's own
    // values, which outlive this table; the taxes take their occurrence from Configuracao and the
    // two totals have it fixed at 1.
    const std::tuple<const char16_t *, const Decimal *, int, const char16_t *> campos[] = {
        {u"ValorPis", &v.ValorPis, NrOcorrValorPis, u"Valor do PIS"},
        {u"ValorCofins", &v.ValorCofins, NrOcorrValorCofins, u"Valor da COFINS"},
        {u"ValorInss", &v.ValorInss, NrOcorrValorInss, u"Valor do INSS"},
        {u"ValorIr", &v.ValorIr, NrOcorrValorIr, u"Valor do IR"},
        {u"ValorCsll", &v.ValorCsll, NrOcorrValorCsll, u"Valor da CSLL"},
        {u"ValorIss", &v.ValorIss, NrOcorrValorIss, u"Valor do ISS"},
        {u"ValorLiquidoNfse", &v.ValorLiquidoNfse, 1, u"Valor líquido"},
        {u"ValorServicos", &v.ValorServicos, 1, u"Valor dos serviços"},
    };
    for (const auto &[tag, valor, ocorrencia, descricao] : campos)
        valores->AppendChild(GerarCampo(TVIVoTipoCampo::tcDe2, u"#13"_s, QString::fromUtf16(tag), 1, 15, ocorrencia,
                                        QVariant::fromValue(*valor), QString::fromUtf16(descricao)));
    return valores;
}

TNFSeW_fintelISS204::TNFSeW_fintelISS204(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_fintelISS204::Configuracao();
}

void TNFSeW_fintelISS204::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    TagTomador = u"TomadorServico"_s;
}

} // namespace vx::nfse
