/*
 * Adapts the ABRASF flow to a SOAP service that takes each message escaped inside "remessa" and
 * answers inside "<operation>Result". The provider supplies the definition, the identifiers, the
 * code tables and the transport, and corrects messages before they are sent and after they return.
 * The writer and the reader share the field table of CamposRpsTecnos, so XML is written and read
 * by the same rows. For the INI form they extend the layout's own output and reading, and they
 * share a key table for the IBS/CBS values.
 */
#include "fiscal/nfse/providers/Tecnos/ProvedorTecnos.h"
#include "fiscal/nfse/providers/Tecnos/CamposTecnos.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RespostaEscapada.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

#include <QDate>
#include <QHash>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

// The element to call and the element expected in its answer; the system's names follow no common
// rule, so neither can be derived from the operation.
struct OperacaoTecnos
{
    QString elemento, resposta;
};

// The layout's operations the system offers, by the name the definition gives them.
const QHash<QString, OperacaoTecnos> &operacoes()
{
    static const QHash<QString, OperacaoTecnos> o{
        {u"RecepcionarLoteRps"_s, {u"mRecepcaoLoteRPS"_s, u"RecepcaoLoteRPSResposta"_s}},
        {u"RecepcionarLoteRpsSincrono"_s,
         {u"mEnvioLoteRPSSincronoComRetornoLista"_s, u"EnviarLoteRpsSincronoComDadosResposta"_s}},
        {u"ConsultarLoteRps"_s, {u"mConsultaLoteRPS"_s, u"ConsultarLoteRpsResposta"_s}},
        {u"ConsultarNfsePorFaixa"_s, {u"mConsultaNFSePorFaixa"_s, u"ConsultarNfseFaixaResposta"_s}},
        {u"ConsultarNfsePorRps"_s, {u"mConsultaNFSePorRPS"_s, u"ConsultarNfseRpsResposta"_s}},
        {u"ConsultarNfseServicoPrestado"_s,
         {u"mConsultaNFSeServicosPrestados"_s, u"ConsultarNfseServicoPrestadosResposta"_s}},
        {u"ConsultarNfseServicoTomado"_s,
         {u"mConsultaNFSeServicosTomadosIntermediados"_s, u"ConsultaNFSeServicosTomadosIntermediadosResposta"_s}},
        {u"CancelarNfse"_s, {u"mCancelamentoNFSe"_s, u"CancelarNfseResposta"_s}},
    };
    // The table lives as long as the program, which lets operacao() return a reference into it.
    return o;
}

const OperacaoTecnos &operacao(const QString &nome)
{
    const auto it = operacoes().constFind(nome);
    // Both the request and the reading of the answer come through here, so an operation without a
    // row fails before it is sent.
    if (it == operacoes().cend())
        throw EVIVoNFSeException(u"Serviço %1 não implementado para este provedor."_s.arg(nome));
    return *it;
}

// The digits of `texto`, the first `largura` of them, zero-padded on the left.
QString digitosFixos(const QString &texto, int largura)
{
    // Cuts before padding, because rightJustified leaves a longer text at its full length. With a
    // width of 9, "12-34" becomes "000001234"; a text without digits becomes nine zeros.
    return vx::TextFold::digitsOnly(texto).left(largura).rightJustified(largura, u'0');
}

// Collects, parents first, every node of that exact local name, including the starting node; it
// goes on below a match, so nested lists are found as well. The node must not be null.
void juntarPorNome(const TVIVoXmlNode *n, const QString &nome, QList<const TVIVoXmlNode *> &achados)
{
    if (n->LocalName() == nome)
        achados.append(n);
    for (int i = 0; i < n->Childrens().Count(); ++i)
        juntarPorNome(n->Childrens().Items(i), nome, achados);
}

QString textoDe(const TVIVoXmlNode *pai, const QString &nome)
{
    // Looks at direct children only. A null parent, a missing child and an empty child all give an
    // empty text, so callers cannot tell them apart.
    const TVIVoXmlNode *f = pai ? pai->Childrens().FindAnyNs(nome) : nullptr;
    return f ? f->Content().trimmed() : QString();
}

} // namespace

TVIVoNFSeProviderTecnos201::TVIVoNFSeProviderTecnos201(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                       const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    // Assigned after the base constructor, so these values replace what it set. The two services
    // switched off stay off even when a city's definition lists them.
    ConfigGeral().CancPreencherMotivo = true;
    ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
    ConfigGeral().ServicosDisponibilizados.EnviarUnitario = false;
    ConfigGeral().ServicosDisponibilizados.SubstituirNfse = false;
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

const QString &TVIVoNFSeProviderTecnos201::NameSpaceDoServico()
{
    static const QString ns = u"http://tempuri.org/"_s;
    return ns;
}

QString TVIVoNFSeProviderTecnos201::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    // The system's own version text, in the batch and the header.
    d.Versao = u"20.01"_s;
    // These seven services match the seven entries in Secoes below; a service added here needs its
    // section there.
    d.Servicos = u"EnviarLoteSincrono,ConsultarLote,ConsultarRps,ConsultarFaixaNfse,ConsultarServicoPrestado,"
                 u"ConsultarServicoTomado,CancelarNfse"_s;
    d.ConsultaDeLote = true;
    // Each RPS, the unit send's RPS and the cancellation are signed; the
    // batch around the signed RPS is not.
    d.AssinarLote = d.AssinarRpsSubstituicao = false;
    // Each RPS's signature goes inside its "tcDeclaracaoPrestacaoServico".
    d.DocElementoRps = u"tcDeclaracaoPrestacaoServico"_s;
    // Neither the asynchronous send, the unit send nor the substitution:
    // without their messages they stop before anything is written.
    d.Secoes = {u"RecepcionarSincrono"_s,          u"ConsultarNFSeRps"_s,           u"CancelarNFSe"_s,
                u"ConsultarLote"_s,                u"ConsultarNFSePorFaixa"_s,      u"ConsultarNFSeServicoPrestado"_s,
                u"ConsultarNFSeServicoTomado"_s};
    d.GeralExtra = u"PermiteTagOutrasInformacoes=1\n"_s;
    return d.Texto();
}

void TVIVoNFSeProviderTecnos201::Registrar()
{
    RegistrarMembroABRASFv2<TVIVoNFSeProviderTecnos201>(u"TVIVoNFSeProviderTecnos201"_s);
}

QString TVIVoNFSeProviderTecnos201::ElementoDaOperacao(const QString &nome) { return operacao(nome).elemento; }

QString TVIVoNFSeProviderTecnos201::RespostaDaOperacao(const QString &nome) { return operacao(nome).resposta; }

QString TVIVoNFSeProviderTecnos201::LerRetorno(const QString &corpo, const QString &nome)
{
    // Looked up first, so an unknown operation throws before the answer is touched.
    const OperacaoTecnos &o = operacao(nome);
    // The system answers a synchronous send under either name; the
    // reading looks for one.
    QString c = corpo;
    // The short name does not occur inside the long one, so a reply that already uses the long
    // name stays as it is. The replacement also works on escaped content, because the name holds
    // no character that escaping would change.
    c.replace(u"EnviarLoteRpsSincronoResposta"_s, u"EnviarLoteRpsSincronoComDadosResposta"_s);
    return LerRespostaEscapada(c, {o.elemento + u"Result"_s}, o.resposta);
}

QString TVIVoNFSeProviderTecnos201::ComRazaoSocial(const QString &mensagem, const QString &razaoSocial)
{
    // Escaped whole: a name holding "&" must not break the message.
    const QString elemento =
        u"<RazaoSocial>"_s + vx::TextFold::foldAccents(razaoSocial).toHtmlEscaped() + u"</RazaoSocial>"_s;
    // The system expects the company name ahead of the municipal registration. The tag is searched
    // as literal text, and its first occurrence marks the spot.
    const qsizetype i = mensagem.indexOf(u"<InscricaoMunicipal>"_s);
    QString m = mensagem;
    return m.insert(i < 0 ? 0 : i, elemento);
}

QString TVIVoNFSeProviderTecnos201::GetIdLote(const QString &lote) const
{
    // Returns a ready attribute with its leading space, to be placed inside a start tag. The value
    // is "1", the year, the CNPJ digits and the lot in 16 digits. Lot "25" in 2025 gives "12025",
    // 14 digits of CNPJ and "0000000000000025", 35 characters in all. The year comes from the
    // local clock, so the same lot gets another identifier after New Year.
    const QString cnpj = vx::TextFold::digitsOnly(const_cast<TVIVoNFSeProviderTecnos201 *>(this)->Configuracoes().Geral().Emitente.CNPJ);
    return u" "_s + ConfigGeral().Identificador + u"=\"1"_s + QString::number(QDate::currentDate().year()) + cnpj
           + digitosFixos(lote, 16) + u'"';
}

QString TVIVoNFSeProviderTecnos201::GetIdCancelamento(const QString &cnpj, const QString &, const QString &numero) const
{
    // CNPJ digits followed by the note number in 9 digits: note "1234" ends in "000001234", 23
    // characters with a 14-digit CNPJ. The second parameter is not used, and neither the "1" nor
    // the year of GetIdLote appears here.
    return u" "_s + ConfigGeral().Identificador + u"=\""_s + vx::TextFold::digitsOnly(cnpj) + digitosFixos(numero, 9)
           + u'"';
}

namespace {

using RE = TnfseRegimeEspecialTributacao;
// One row ties a value to its code and its description, so the three conversions for the regime
// cannot drift apart; a new regime needs only a new row.
struct CodigoDoRegime
{
    RE valor;
    const char16_t *codigo, *descricao;
};
const CodigoDoRegime kRegimes[] = {
    {RE::retNenhum, u"0", u"0 - Nenhum"},
    {RE::retMicroempresaMunicipal, u"1", u"1 - Microempresa municipal"},
    {RE::retEstimativa, u"2", u"2 - Estimativa"},
    {RE::retSociedadeProfissionais, u"3", u"3 - Sociedade de profissionais"},
    {RE::retCooperativa, u"4", u"4 - Cooperativa"},
    {RE::retMicroempresarioIndividual, u"5", u"5 - Microempresário Individual (MEI)"},
    {RE::retMicroempresarioEmpresaPP, u"6", u"6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"},
};

using RR = TnfseResponsavelRetencao;
// Same shape as the regime table, but here "none" has the code "1", not "0".
struct CodigoDaRetencao
{
    RR valor;
    const char16_t *codigo, *descricao;
};
const CodigoDaRetencao kRetencoes[] = {
    {RR::rtNenhum, u"1", u"1 - Nenhum"},
    {RR::rtTomador, u"2", u"2 - Tomador"},
    {RR::rtIntermediario, u"3", u"3 - Intermediário"},
};

// Returns a pointer into a static table, or null for a value without a row; callers turn null into
// an empty text. The cast in the last line is needed because the return type is deduced, and a
// bare nullptr would not match `const auto *`.
template <class Tabela, class E>
const auto *linhaDe(const Tabela &t, E v)
{
    for (const auto &l : t)
        if (l.valor == v)
            return &l;
    return static_cast<decltype(&t[0])>(nullptr);
}

// Compares the trimmed text with each code exactly, so " 2 " is found and "02" is not. Without a
// match `ok` is false and `fora` is returned; callers must look at `ok`, because `fora` is also a
// valid value of the table.
template <class Tabela, class E>
E valorDe(const Tabela &t, bool &ok, QStringView s, E fora)
{
    for (const auto &l : t)
        if (s.trimmed() == QStringView(l.codigo)) {
            ok = true;
            return l.valor;
        }
    ok = false;
    return fora;
}

} // namespace

QString TVIVoNFSeProviderTecnos201::RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const
{
    const auto *l = linhaDe(kRegimes, t);
    return l ? QStringView(l->codigo).toString() : QString();
}

TnfseRegimeEspecialTributacao TVIVoNFSeProviderTecnos201::StrToRegimeEspecialTributacao(bool &ok, QStringView s) const
{
    return valorDe(kRegimes, ok, s, RE::retNenhum);
}

QString TVIVoNFSeProviderTecnos201::RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const
{
    const auto *l = linhaDe(kRegimes, t);
    return l ? QStringView(l->descricao).toString() : QString();
}

QString TVIVoNFSeProviderTecnos201::ResponsavelRetencaoToStr(TnfseResponsavelRetencao t) const
{
    const auto *l = linhaDe(kRetencoes, t);
    return l ? QStringView(l->codigo).toString() : QString();
}

TnfseResponsavelRetencao TVIVoNFSeProviderTecnos201::StrToResponsavelRetencao(bool &ok, QStringView s) const
{
    return valorDe(kRetencoes, ok, s, RR::rtNenhum);
}

QString TVIVoNFSeProviderTecnos201::ResponsavelRetencaoDescricao(TnfseResponsavelRetencao t) const
{
    const auto *l = linhaDe(kRetencoes, t);
    return l ? QStringView(l->descricao).toString() : QString();
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderTecnos201::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    // Environment and namespace are read once, when the transport is created, and copied into the
    // lambda, which outlives this method. A later change of environment needs a new transport.
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    // A namespace configured for the city and the current environment wins; a blank one falls back
    // to the service's default.
    const QString cidade = (producao ? ConfigWebServices.Producao : ConfigWebServices.Homologacao).NameSpace.trimmed();
    QString ns = cidade.isEmpty() ? NameSpaceDoServico() : cidade;
    // The action is the namespace with the element appended, so without the final slash the two
    // would run together.
    if (!ns.endsWith(u'/'))
        ns += u'/';
    using T = TransporteSoapDaCidade;
    return std::make_unique<T>(
        m_ssl,
        [ns](const ChamadaNFSe &c) {
            // For ConsultarLoteRps the element is "mConsultaLoteRPS", and the answer is later
            // looked for in "mConsultaLoteRPSResult".
            const QString e = ElementoDaOperacao(c.Operacao);
            DadosDoFio d;
            // The whole message escaped ("&" first), so a value holding
            // "&amp;" reaches the system as written.
            d.Mensagem = u"<"_s + e + u" xmlns=\""_s + ns + u"\"><remessa>"_s + T::ComoTexto(c.Mensagem)
                         + u"</remessa></"_s + e + u'>';
            d.Acao = ns + e;
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &c) { return LerRetorno(corpo, c.Operacao); });
}

void TVIVoNFSeProviderTecnos201::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    TVIVoNFSeProviderABRASFv2::PrepararConsultaLoteRps(r);
    // The base builds the message first. The company name is inserted only when that worked,
    // because after an error, or with an empty message, there is nothing to complete.
    if (r.Erros.isEmpty() && !r.ArquivoEnvio.isEmpty())
        r.ArquivoEnvio = ComRazaoSocial(r.ArquivoEnvio, Configuracoes().Geral().Emitente.RazSocial);
}

void TVIVoNFSeProviderTecnos201::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeporRps(r);
    // Same order as in the lot query: the name goes into a finished message, and only when no
    // error was recorded.
    if (r.Erros.isEmpty() && !r.ArquivoEnvio.isEmpty())
        r.ArquivoEnvio = ComRazaoSocial(r.ArquivoEnvio, Configuracoes().Geral().Emitente.RazSocial);
}

void TVIVoNFSeProviderTecnos201::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // Cleared before the base builds the cancellation, so the base sees 0 and not the municipality
    // the caller may have filled in. After the call it would be too late for the message.
    r.InfCancelamento.CodMunicipio = 0;
    TVIVoNFSeProviderABRASFv2::PrepararCancelaNFSe(r);
}

void TVIVoNFSeProviderTecnos201::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                        const QString &, const QString &mensagem)
{
    // The layout's reading took every item with a text as an error; the
    // system's "A0000" is an alert.
    for (qsizetype i = 0; i < r.Erros.size();)
        if (r.Erros[i].Codigo == u"A0000"_s)
            r.Alertas.append(r.Erros.takeAt(i));
        else
            ++i;
    if (!raiz)
        return;
    // A list that carries its one message without items.
    const auto direto = [&](const QString &nomeDaLista, bool alerta) {
        // Names are compared whole, so the search for "ListaMensagemRetorno" does not pick up
        // "ListaMensagemRetornoLote", and no list is handled twice.
        QList<const TVIVoXmlNode *> listas;
        juntarPorNome(raiz, nomeDaLista, listas);
        for (const TVIVoXmlNode *lista : listas) {
            // A list holding real items is left to the layout's reading; taking it here as well
            // would risk reporting a message twice.
            if (lista->Childrens().FindAnyNs(mensagem))
                continue;
            const QString codigo = textoDe(lista, u"Codigo"_s), texto = textoDe(lista, u"Mensagem"_s),
                          correcao = textoDe(lista, u"Correcao"_s);
            // Without a message text there is nothing to report, even when a code is present.
            if (texto.isEmpty())
                continue;
            (alerta || codigo == u"A0000"_s ? r.Alertas : r.Erros).append({codigo, texto, correcao});
        }
    };
    // An entry in the first two lists becomes an error unless its code is "A0000"; in the alert
    // list the code makes no difference.
    direto(u"ListaMensagemRetorno"_s, false);
    direto(u"ListaMensagemRetornoLote"_s, false);
    direto(u"ListaMensagemAlertaRetorno"_s, true);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderTecnos201::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_Tecnos201>(*this, nfse);
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderTecnos201::CriarLeitor(TNFSe &nfse)
{
    // The reader gets its settings before it is returned, so callers do not configure it
    // themselves.
    auto r = std::make_unique<TNFSeR_Tecnos201>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

TNFSeW_Tecnos201::TNFSeW_Tecnos201(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // Calls this class's version by name; during the base constructor the override could not be
    // reached yet, so the settings have to be applied here.
    TNFSeW_Tecnos201::Configuracao();
}

void TNFSeW_Tecnos201::Configuracao()
{
    // Has to come first, otherwise the layout's defaults could undo the settings below.
    TNFSeW_ABRASFv2::Configuracao();
    FormatoEmissao = FormatoCompetencia = vx::dfe::TVIVoTipoCampo::tcDatHor;
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    // These settings reach only the rows that still point to an occurrence setting. Rows given a
    // constant by fixo() in CamposRpsTecnos, such as ExigibilidadeISS, do not depend on them.
    NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorIr = NrOcorrValorCsll = NrOcorrValorIss =
        NrOcorrAliquota = NrOcorrValorDeducoes = NrOcorrOutrasRet = NrOcorrDescIncond = NrOcorrDescCond = 1;
    NrOcorrCodigoPaisServico = NrOcorrCodigoPaisTomador = NrOcorrComplTomador = NrOcorrInscMunTomador =
        NrOcorrRespRetencao = 1;
    NrOcorrRegimeEspecialTributacao = NrOcorrRazaoSocialPrest = NrOcorrRazaoSocialInterm = NrOcorrInscEstInter = 1;
    // The system signs the declaration inside this wrapper of the RPS.
    TagDeclaracao = u"tcDeclaracaoPrestacaoServico"_s;
}

void TNFSeW_Tecnos201::DefinirIDDeclaracao()
{
    // "1", the provider's CNPJ or CPF digits and the RPS number in 16 digits: number "57" ends in
    // "0000000000000057". Unlike the lot's identifier it holds no year.
    NFSe.InfID.ID = u"1"_s + vx::TextFold::digitsOnly(NFSe.Prestador.IdentificacaoPrestador.CpfCnpj)
                    + digitosFixos(NFSe.IdentificacaoRps.Numero, 16);
}

QString TNFSeW_Tecnos201::DefinirNamespaceDeclaracao()
{
    // The namespace comes from the definition's "XmlRps" message; when the definition has none,
    // the text is empty.
    const TDocElement *rps = Provider().ConfigMsgDados.Mensagem(u"XmlRps"_s);
    return rps ? rps->xmlns : QString();
}

namespace {

// The system's IBS/CBS values of the service, by their INI keys.
const std::pair<const char16_t *, Decimal Tvalorestrib::*> kValoresIBSCBS[] = {
    {u"IbsMunicipal", &Tvalorestrib::IbsMunicipal}, {u"ValorIbsMunicipal", &Tvalorestrib::ValorIbsMunicipal},
    {u"IbsEstadual", &Tvalorestrib::IbsEstadual},   {u"ValorIbsEstadual", &Tvalorestrib::ValorIbsEstadual},
    {u"Cbs", &Tvalorestrib::Cbs},                   {u"ValorCbs", &Tvalorestrib::ValorCbs},
};

} // namespace

QString TNFSeW_Tecnos201::GerarIni()
{
    // The layout's sections in its order, with the work site and the
    // service in the system's own form where the layout has its own.
    const vx::IniFile base = vx::IniFile::fromText(TNFSeW_ABRASFv2::GerarIni());
    // The layout's text is parsed and copied section by section into a new file, which allows
    // single sections to be replaced while the rest keeps its order.
    vx::IniFile ini;
    bool servicoEscrito = false;
    // Writes the work site immediately before the service, wherever the layout had put it. The
    // flag records that both are done.
    const auto proprios = [&] {
        GerarINIConstrucaoCivil(ini);
        GerarINIServico(ini);
        servicoEscrito = true;
    };
    for (const QString &secao : base.sections()) {
        // Dropped here because proprios() writes its own version; copying it too would mix the
        // layout's keys with the system's.
        if (secao == u"ConstrucaoCivil"_s)
            continue;
        if (secao == u"Servico"_s) {
            proprios();
            continue;
        }
        for (const QString &chave : base.keys(secao))
            ini.setValue(secao, chave, base.value(secao, chave));
    }
    // When the layout wrote no service section, both are appended at the end, so the system's
    // service section is present in any case.
    if (!servicoEscrito)
        proprios();
    const Tvalorestrib &v = NFSe.IBSCBS.valores;
    bool algum = false;
    // One value other than zero is enough to write all six keys, zeros included. With all six at
    // zero this block adds no section, and LerINIIBSCBS then leaves the values as the layout read
    // them.
    for (const auto &[chave, campo] : kValoresIBSCBS)
        algum = algum || v.*campo != Decimal();
    if (algum)
        for (const auto &[chave, campo] : kValoresIBSCBS)
            ini.setValue(u"IBSCBSValores"_s, QString::fromUtf16(chave), IniNumero(v.*campo));
    return TextoDoIni(ini);
}

void TNFSeW_Tecnos201::GerarINIConstrucaoCivil(vx::IniFile &ini)
{
    // The test matches the one in GruposRpsTecnos, so that INI and XML agree on whether a work
    // site exists.
    const TDadosConstrucaoCivil &o = NFSe.ConstrucaoCivil;
    // The same rule as the XML group: its address alone makes no work site.
    if (o.CodigoObra.trimmed().isEmpty() && o.Art.trimmed().isEmpty() && o.LocalConstrucao.trimmed().isEmpty())
        return;
    const QString secao = u"ConstrucaoCivil"_s;
    const auto t = [&](const QString &chave, const QString &valor) { ini.setValue(secao, chave, valor); };
    t(u"LocalConstrucao"_s, o.LocalConstrucao);
    t(u"CodigoObra"_s, o.CodigoObra);
    t(u"Art"_s, o.Art);
    t(u"ReformaCivil"_s, Provider().SimNaoToStr(o.ReformaCivil));
    t(u"Cib"_s, QString::number(o.Cib));
    // The nested address is written flat, under the section's own keys.
    t(u"UF"_s, o.Endereco.UF);
    t(u"CodigoMunicipio"_s, o.Endereco.CodigoMunicipio);
    t(u"Logradouro"_s, o.Endereco.Endereco);
    t(u"Numero"_s, o.Endereco.Numero);
    t(u"Bairro"_s, o.Endereco.Bairro);
    t(u"CEP"_s, o.Endereco.CEP);
    t(u"Complemento"_s, o.Endereco.Complemento);
}

void TNFSeW_Tecnos201::GerarINIServico(vx::IniFile &ini)
{
    const TVIVoNFSeXProvider &p = Provider();
    // This section replaces the layout's, so a key missing from the list below is lost from the
    // INI even if the layout writes it.
    const TDadosServico &sv = NFSe.Servico;
    const QString secao = u"Servico"_s;
    const auto t = [&](const QString &chave, const QString &valor) { ini.setValue(secao, chave, valor); };
    // A line break left in a value would cut its line and the form would
    // read back something else: breaks become the city's marker.
    QString discriminacao = sv.Discriminacao;
    const QString quebra = p.ConfigGeral().QuebradeLinha;
    // The pair "\r\n" goes first: "a\r\nb" then gets one marker, whereas replacing the single
    // characters first would give two.
    discriminacao.replace(u"\r\n"_s, quebra).replace(u'\r', quebra).replace(u'\n', quebra);
    t(u"ResponsavelRetencao"_s, p.ResponsavelRetencaoToStr(sv.ResponsavelRetencao));
    t(u"ItemListaServico"_s, sv.ItemListaServico);
    t(u"xItemListaServico"_s, sv.xItemListaServico);
    t(u"CodigoCnae"_s, sv.CodigoCnae);
    t(u"CodigoTributacaoMunicipio"_s, sv.CodigoTributacaoMunicipio);
    t(u"xCodigoTributacaoMunicipio"_s, sv.xCodigoTributacaoMunicipio);
    t(u"Discriminacao"_s, discriminacao);
    t(u"CodigoMunicipio"_s, sv.CodigoMunicipio);
    t(u"CodigoPais"_s, QString::number(sv.CodigoPais));
    t(u"ExigibilidadeISS"_s, p.ExigibilidadeISSToStr(sv.ExigibilidadeISS));
    t(u"MunicipioIncidencia"_s, QString::number(sv.MunicipioIncidencia));
    t(u"xMunicipioIncidencia"_s, sv.xMunicipioIncidencia);
    t(u"NumeroProcesso"_s, sv.NumeroProcesso);
    t(u"xPed"_s, sv.xPed);
    t(u"nItemPed"_s, sv.nItemPed);
    t(u"CodigoNBS"_s, sv.CodigoNBS);
    t(u"CodigoServicoNacional"_s, sv.CodigoServicoNacional);
}

bool TNFSeR_Tecnos201::LerIni()
{
    TNFSeR_ABRASFv2::LerIni();
    const vx::IniFile ini = CarregarIni();
    const QString tipo = ini.value(u"IdentificacaoNFSe"_s, u"TipoXML"_s);
    // A file that declares another type keeps just the layout's reading; a missing type counts as
    // an RPS.
    if (!tipo.isEmpty() && tipo != u"RPS"_s)
        return true;
    // The keys of the system's own sections the layout's reading does not know.
    const QStringList secoes = ini.sections();
    // A section that is absent leaves the note's fields alone, while a present one assigns them,
    // so a key missing from it replaces the earlier value.
    if (secoes.contains(u"ConstrucaoCivil"_s)) {
        const QString s = u"ConstrucaoCivil"_s;
        TDadosConstrucaoCivil &o = NFSe.ConstrucaoCivil;
        o.LocalConstrucao = ini.value(s, u"LocalConstrucao"_s);
        bool ok = false;
        const TnfseSimNao reforma = Provider().StrToSimNao(ok, ini.value(s, u"ReformaCivil"_s).trimmed());
        // An unrecognised flag keeps the previous value, whereas a Cib that is no whole number
        // becomes 0.
        if (ok)
            o.ReformaCivil = reforma;
        o.Cib = ini.value(s, u"Cib"_s).trimmed().toInt();
        o.Endereco.CodigoMunicipio = ini.value(s, u"CodigoMunicipio"_s);
    }
    if (secoes.contains(u"Servico"_s)) {
        const QString s = u"Servico"_s;
        TDadosServico &sv = NFSe.Servico;
        sv.xPed = ini.value(s, u"xPed"_s);
        sv.nItemPed = ini.value(s, u"nItemPed"_s);
        sv.CodigoServicoNacional = ini.value(s, u"CodigoServicoNacional"_s);
    }
    return true;
}

void TNFSeR_Tecnos201::LerINIIBSCBS(const vx::IniFile &ini, TIBSCBSDPS &ibscbs)
{
    // The layout reads first, and the six values below then take precedence over what it found.
    TNFSeR_ABRASFv2::LerINIIBSCBS(ini, ibscbs);
    Tvalorestrib &valores = ibscbs.valores;
    if (!ini.sections().contains(u"IBSCBSValores"_s))
        return;
    // The same key table as in GerarIni, so a value added there is written and read alike. With
    // the section present all six fields are assigned, even those whose key is missing.
    for (const auto &[chave, campo] : kValoresIBSCBS)
        valores.*campo = LerNumeroIni(ini.value(u"IBSCBSValores"_s, QString::fromUtf16(chave)));
}

// Writer and reader return the same table, which keeps an element's position and its field equal
// in both directions.
const std::vector<TCampoABRASFv2> &TNFSeW_Tecnos201::Campos() const { return CamposRpsTecnos(); }

const std::vector<TGrupoABRASFv2> &TNFSeW_Tecnos201::Grupos() const { return GruposRpsTecnos(); }

const std::vector<TCampoABRASFv2> &TNFSeR_Tecnos201::Campos() const { return CamposRpsTecnos(); }

TNFSeR_Tecnos201::TNFSeR_Tecnos201(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeR_ABRASFv2(provedor, nfse) {}

bool TNFSeR_Tecnos201::LerXml()
{
    // The layout has to fill the note first, since the step below inverts a value it has just
    // read.
    if (!TNFSeR_ABRASFv2::LerXml())
        return false;
    if (tpXML != TtpXML::txmlNFSe)
        return true;
    // Looks for the declaration anywhere in the document, but the flag only among its direct
    // children. When present, snSim turns into snNao, and any other value into snSim. RPS files
    // are left as read, because they returned above.
    const TVIVoXmlNode *inf = vx::dfe::FindInTreeAnyNs(Document().Root(), u"InfDeclaracaoPrestacaoServico"_s);
    // Only a flag the system returned is swapped: a note whose reply lacks
    // it keeps what it had.
    if (inf && inf->Childrens().FindAnyNs(u"OptanteSimplesNacional"_s))
        NFSe.OptanteSimplesNacional =
            NFSe.OptanteSimplesNacional == TnfseSimNao::snSim ? TnfseSimNao::snNao : TnfseSimNao::snSim;
    return true;
}

} // namespace vx::nfse
