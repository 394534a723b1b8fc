/*
 * Builds ISSNet's 2.04 queries as XML text, reads the replies into the response objects, and
 * leaves the rest to the ABRASF v2 layout. The constructor completes the message sections that the
 * query builders later look up by the same names for their namespaces. The query methods check
 * their input first and return before ArquivoEnvio is filled when a check fails. The range and
 * services queries share consultaNoPedido for the request and LerNotasDaResposta for the reply.
 * The RPS writer sets its occurrence counts before the layout generates, while the cancellation
 * and the reader rework what the layout has already produced.
 */
#include "fiscal/nfse/providers/ISSNet/ProvedorISSNet204.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/TransporteSoapProprio.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

// Escaping keeps a character such as "<" or "&" in a typed value from breaking the tags joined
// around it as plain text.
QString esc(const QString &t) { return t.trimmed().toHtmlEscaped(); }
// An invalid date would come out as an empty string, so CriterioDoLink tests its dates before
// calling this.
QString data(const QDate &d) { return d.toString(u"yyyy-MM-dd"_s); }

} // namespace

// The body runs after the base constructor, so what is assigned here wins over what the base has
// set.
TVIVoNFSeProviderISSNet204::TVIVoNFSeProviderISSNet204(const LinhaDoProvedor &linha, TConfiguracoesNFSe &c,
                                                       vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TVIVoNFSeProviderABRASFv2(linha, c, ssl, d)
{
    ConfigGeral().ServicosDisponibilizados.ConsultarLinkNfse = true;
    // The subscript creates the section when the configuration has none, so
    // PrepararConsultaLinkNFSe finds an entry in either case.
    TDocElement &link = ConfigMsgDados.Mensagens[u"ConsultarLinkNFSe"_s];
    // A namespace configured for this section wins. Only an empty one borrows that of
    // "Recepcionar", and if that is empty too the query goes out without a namespace declaration.
    if (link.xmlns.isEmpty())
        link.xmlns = ConfigMsgDados.Mensagens.value(u"Recepcionar"_s).xmlns;
    // The query goes signed whole.
    link.DocElemento = u"ConsultarUrlNfseEnvio"_s;
    link.InfElemento.clear();
    link.Assinar = true;
    // The range and services queries go signed whole too.
    for (const auto &[secao, raiz] : {std::pair{u"ConsultarNFSePorFaixa"_s, u"ConsultarNfseFaixaEnvio"_s},
                                      std::pair{u"ConsultarNFSeServicoPrestado"_s, u"ConsultarNfseServicoPrestadoEnvio"_s},
                                      std::pair{u"ConsultarNFSeServicoTomado"_s, u"ConsultarNfseServicoTomadoEnvio"_s}}) {
        // Unlike the link section above, these are not created when absent. Without this test the
        // subscript below would add a section that the configuration never had.
        if (!ConfigMsgDados.Mensagens.contains(secao))
            continue;
        TDocElement &d = ConfigMsgDados.Mensagens[secao];
        d.DocElemento = raiz;
        d.InfElemento.clear();
        d.Assinar = true;
    }
}

void TVIVoNFSeProviderISSNet204::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderISSNet204>(u"TVIVoNFSeProviderISSNet204"_s);
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderISSNet204::NovoEscritor(TNFSe &nfse)
{
    return std::make_unique<TNFSeW_ISSNet204>(*this, nfse);
}

// The base writes the complete request and this method only edits that text, so the base call has
// to come first. A request with errors, or one for production, stays as the base made it.
void TVIVoNFSeProviderISSNet204::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    TVIVoNFSeProviderABRASFv2::PrepararCancelaNFSe(r);
    if (!r.Erros.isEmpty() || Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao)
        return;
    // The two groups hold the text on either side of the city code, so only the code between them
    // is replaced. The lazy match stops at the first "CodigoMunicipio" after "IdentificacaoNfse",
    // and the option lets it cross line breaks.
    static const QRegularExpression cidade(u"(<IdentificacaoNfse>.*?<CodigoMunicipio>)[^<]*(</CodigoMunicipio>)"_s,
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = cidade.match(r.ArquivoEnvio);
    // The length replaced is the distance between the groups: if the first ends at 120 and the
    // second starts at 127, seven characters are swapped. An empty code gives length 0, and the
    // test city is simply inserted.
    if (m.hasMatch())
        r.ArquivoEnvio.replace(m.capturedEnd(1), m.capturedStart(2) - m.capturedEnd(1), u"5002704"_s);
}

// The occurrence counts must be set before the base call, because that call writes the XML. Where
// a condition below does not hold, the count keeps the value it already had.
bool TNFSeW_ISSNet204::GerarXml()
{
    const auto &t = NFSe.Tomador;
    // Either sign is enough to treat the taker as abroad: the city code 9999999, compared without
    // punctuation, or the state "EX".
    const bool exterior = TextFold::digitsOnly(t.Endereco.CodigoMunicipio) == u"9999999"_s || t.Endereco.UF == u"EX"_s;
    const TnfseExigibilidadeISS exig = NFSe.Servico.ExigibilidadeISS;
    if (exterior && (exig == TnfseExigibilidadeISS::exiExportacao || exig == TnfseExigibilidadeISS::exiExigivel))
        NrOcorrCodigoPaisServico = 1;
    if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim ||
        NFSe.RegimeEspecialTributacao == TnfseRegimeEspecialTributacao::retMicroempresarioIndividual) {
        // The two parameters are tested separately, so a city can demand the rate without the ISS
        // value, or the reverse.
        const TVIVoNFSeXConfigParams &params = Provider().ConfigGeral().Params;
        if (params.TemParametro(u"TagAliquotaObrigSN"_s))
            NrOcorrAliquota = 1;
        if (params.TemParametro(u"TagValorISSObrigSN"_s))
            NrOcorrValorIss = 1;
    }
    return TNFSeW_ABRASFv2::GerarXml();
}

// The first criterion present wins and the later ones are ignored: with note 15 and RPS 8 both
// filled in, the query asks for note 15 only. With none present the result is empty, a case
// PrepararConsultaLinkNFSe refuses beforehand. Today's date comes in as an argument, so the result
// depends on the arguments alone.
QString TVIVoNFSeProviderISSNet204::CriterioDoLink(const TInfConsultaLinkNFSe &c, const QDate &hoje)
{
    if (!c.NumeroNFSe.trimmed().isEmpty())
        return u"<NumeroNfse>"_s + esc(c.NumeroNFSe) + u"</NumeroNfse>"_s;
    // Series and type are written without a check here; the caller has already refused a blank one
    // with X103 or X104.
    if (c.NumeroRps != 0)
        return u"<IdentificacaoRps><Numero>"_s + QString::number(c.NumeroRps) + u"</Numero><Serie>"_s + esc(c.SerieRps) +
               u"</Serie><Tipo>"_s + esc(c.TipoRps) + u"</Tipo></IdentificacaoRps>"_s;
    // One day serves as both ends of the period, so an issue on the 10th asks from the 10th to the
    // 10th.
    if (c.DtEmissao.isValid() && !c.DtEmissao.date().isNull())
        return u"<PeriodoEmissao><DataInicial>"_s + data(c.DtEmissao.date()) + u"</DataInicial><DataFinal>"_s +
               data(c.DtEmissao.date()) + u"</DataFinal></PeriodoEmissao>"_s;
    if (c.Competencia.isValid() && !c.Competencia.date().isNull()) {
        const QDate d = c.Competencia.date();
        // Any day of the competence widens to its whole month. If today is 10 March, a competence
        // of 5 March asks for 1 to 10 March, and one of 20 February asks for all of February.
        const QDate inicio(d.year(), d.month(), 1);
        QDate fim(d.year(), d.month(), d.daysInMonth());
        if (fim > hoje)
            fim = hoje;
        return u"<PeriodoCompetencia><DataInicial>"_s + data(inicio) + u"</DataInicial><DataFinal>"_s + data(fim) +
               u"</DataFinal></PeriodoCompetencia>"_s;
    }
    return {};
}

// The checks go from the issuer to the criterion to the page, and the first failure ends the
// method with a single error and no request.
void TVIVoNFSeProviderISSNet204::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r)
{
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    const TInfConsultaLinkNFSe &c = r.InfConsultaLinkNFSe;
    // These two tests repeat those of CriterioDoLink, so that a date accepted here is also one it
    // will write. A change to one place needs the same change in the other.
    const bool emissao = c.DtEmissao.isValid() && !c.DtEmissao.date().isNull();
    const bool competencia = c.Competencia.isValid() && !c.Competencia.date().isNull();
    if (TextFold::digitsOnly(e.CNPJ).isEmpty()) {
        r.Erro(u"X130"_s, u"Emitente.CNPJ não informado."_s);
        return;
    }
    if (e.InscMun.trimmed().isEmpty()) {
        r.Erro(u"X129"_s, u"Emitente.InscMun não informada."_s);
        return;
    }
    // With a note number the RPS fields are not checked, since CriterioDoLink would not use them.
    // Without one, an RPS number of 0 counts as not given, and series and type are demanded only
    // when there is a number.
    if (c.NumeroNFSe.trimmed().isEmpty()) {
        if (c.NumeroRps == 0 && !competencia && !emissao) {
            r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
            return;
        }
        if (c.NumeroRps != 0 && c.SerieRps.trimmed().isEmpty()) {
            r.Erro(u"X103"_s, u"Série do Rps não informada."_s);
            return;
        }
        if (c.NumeroRps != 0 && c.TipoRps.trimmed().isEmpty()) {
            r.Erro(u"X104"_s, u"Tipo do Rps não informado."_s);
            return;
        }
    }
    // Page 0 is an error in this query, whereas consultaNoPedido turns it into page 1.
    if (c.Pagina == 0) {
        r.Erro(u"X132"_s, u"Página de retorno da consulta não informada."_s);
        return;
    }
    const TDocElement *d = ConfigMsgDados.Mensagem(u"ConsultarLinkNFSe"_s);
    // Without a configured prefix the namespace becomes the default one; with a prefix such as
    // "nfse" it is declared as "xmlns:nfse". A missing section or an empty namespace leaves the
    // declaration out.
    const QString ns = !d || d->xmlns.isEmpty() ? QString()
                       : ConfigMsgDados.Prefixo.isEmpty()
                           ? u" xmlns=\""_s + d->xmlns + u'"'
                           : u" xmlns:"_s + ConfigMsgDados.Prefixo + u"=\""_s + d->xmlns + u'"';
    // The first check only proves that the number has some digit. An empty result here means it
    // could not be used, and the query stops before an empty "CpfCnpj" is written.
    const QString cpfCnpj = GetCpfCnpj(e.CNPJ);
    if (cpfCnpj.isEmpty()) {
        r.Erro(u"X130"_s, u"Emitente.CNPJ inválido: informe o CNPJ ou CPF do emitente."_s);
        return;
    }
    r.ArquivoEnvio = u"<ConsultarUrlNfseEnvio"_s + ns + u"><Pedido><Prestador><CpfCnpj>"_s + cpfCnpj + u"</CpfCnpj>"_s +
                     GetInscMunic(esc(e.InscMun)) + u"</Prestador>"_s + CriterioDoLink(c, QDate::currentDate()) +
                     u"<Pagina>"_s + QString::number(c.Pagina) + u"</Pagina></Pedido></ConsultarUrlNfseEnvio>"_s;
}

// A root without "ListaLinks" is read for the system's messages, and a list is read for its links.
// Success is decided last, from the errors gathered on the way, including those recorded while the
// reply was being parsed.
void TVIVoNFSeProviderISSNet204::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r)
{
    // The node pointers below lead into this document, so it has to live as long as they are used.
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = LerRespostaXml(doc, r, [](const TVIVoXmlNode &) {});
    // The list is accepted either as the root itself or as a child of it, whatever its namespace
    // prefix.
    const TVIVoXmlNode *lista =
        !raiz ? nullptr : raiz->LocalName() == u"ListaLinks"_s ? raiz : raiz->Childrens().FindAnyNs(u"ListaLinks"_s);
    if (raiz && !lista) {
        ProcessarMensagemErros(raiz, r, u"ListaMensagemRetorno"_s, u"MensagemRetorno"_s);
        // A reply with neither links nor messages is no answer.
        if (r.Erros.isEmpty())
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
    }
    if (lista) {
        const auto links = lista->Childrens().FindAllAnyNs(u"Links"_s);
        if (links.empty())
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        for (const TVIVoXmlNode *l : links) {
            const TVIVoXmlNode *nfse = l->Childrens().FindAnyNs(u"IdentificacaoNfse"_s);
            if (!nfse)
                break;
            const TVIVoXmlNode *rps = l->Childrens().FindAnyNs(u"IdentificacaoRps"_s);
            r.Resumos.append(TNFSeResumoCollectionItem{});
            // The reference is taken after the append and used only within this round, because the
            // next append may move the items in memory.
            TNFSeResumoCollectionItem &s = r.Resumos.last();
            s.NumeroNota = TextoDoFilho(nfse, u"Numero"_s);
            s.NumeroRps = TextoDoFilho(rps, u"Numero"_s);
            s.SerieRps = TextoDoFilho(rps, u"Serie"_s);
            s.Link = TextoDoFilho(l, u"UrlVisualizacaoNfse"_s);
            // The response's own fields take the first summary that has an address. If the first
            // link comes without one and the second has it, the second note's number, RPS and
            // address end up here, and later links change nothing.
            if (r.Link.isEmpty()) {
                r.NumeroNota = s.NumeroNota;
                r.NumeroRps = s.NumeroRps;
                r.SerieRps = s.SerieRps;
                r.Link = s.Link;
            }
        }
    }
    r.Sucesso = r.Erros.isEmpty();
}

// ConfigurarLeitor has to run before the reader is handed over; from then on the caller owns it.
std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderISSNet204::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_ISSNet204>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

// The calls run from the inside out: the layout's own normalising, then the removal of prefixes,
// then the line breaks.
QString TNFSeR_ISSNet204::NormatizarXml(const QString &xml) const
{
    return vx::dfe::NormalizarQuebrasDeLinha(vx::dfe::RemoverPrefixosNFSe(TNFSeR_ABRASFv2::NormatizarXml(xml)));
}

// There is no case for nature 3, so it takes the layout's text like any other value not listed.
QString TVIVoNFSeProviderISSNet204::NaturezaOperacaoDescricao(TnfseNaturezaOperacao v) const
{
    using N = TnfseNaturezaOperacao;
    switch (v) {
    case N::no1: return u"1 - Exigível"_s;
    case N::no2: return u"2 - Não Incidência"_s;
    case N::no4: return u"4 - Exportação"_s;
    case N::no5: return u"5 - Imunidade"_s;
    case N::no6: return u"6 - Exigibilidade Suspensa por Decisão Judicial"_s;
    case N::no7: return u"7 - Exigibilidade Suspensa por Processo Administrativo"_s;
    default: return TVIVoNFSeProviderABRASFv2::NaturezaOperacaoDescricao(v);
    }
}

// A section that does not exist is treated like one with an empty namespace. Only the opening tag
// is returned, so the caller must close the same element itself.
QString TVIVoNFSeProviderISSNet204::raizDaConsulta(const QString &secao, const QString &elemento) const
{
    const TDocElement *d = ConfigMsgDados.Mensagem(secao);
    QString ns = d ? d->xmlns : QString();
    if (ns.isEmpty())
        ns = ConfigMsgDados.Mensagens.value(u"XmlRps"_s).xmlns;
    return u'<' + elemento + (ns.isEmpty() ? QString() : u" xmlns=\""_s + ns + u'"') + u'>';
}

void TVIVoNFSeProviderISSNet204::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    if (!ChecarLogin(r))
        return;
    if (r.Protocolo.trimmed().isEmpty()) {
        r.Erro(u"X101"_s, u"Número do Protocolo não informado."_s);
        return;
    }
    // The flag that demands the batch number here also decides below whether "NumeroLote" is
    // written, so the element does not go out empty.
    if (ConfigMsgDados.UsarNumLoteConsLote && r.NumeroLote.trimmed().isEmpty()) {
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
        return;
    }
    // An empty identification ends the method with no request built; the other queries here that
    // use it do the same.
    const QString prestador = IdentificacaoDoEmitente(r);
    if (prestador.isEmpty())
        return;
    const QString lote = ConfigMsgDados.UsarNumLoteConsLote
                             ? u"<NumeroLote>"_s + EscaparValor(r.NumeroLote.trimmed()) + u"</NumeroLote>"_s
                             : QString();
    r.ArquivoEnvio = raizDaConsulta(u"ConsultarLote"_s, u"ConsultarLoteRpsEnvio"_s) + u"<Prestador>"_s + prestador +
                     u"</Prestador><Protocolo>"_s + EscaparValor(r.Protocolo.trimmed()) + u"</Protocolo>"_s + lote +
                     u"</ConsultarLoteRpsEnvio>"_s;
}

// Number, series and type identify an RPS together, so all three are required.
void TVIVoNFSeProviderISSNet204::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (!ChecarLogin(r))
        return;
    if (r.NumeroRps.trimmed().isEmpty()) {
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
        return;
    }
    if (r.SerieRps.trimmed().isEmpty()) {
        r.Erro(u"X103"_s, u"Série do Rps não informada."_s);
        return;
    }
    if (r.TipoRps.trimmed().isEmpty()) {
        r.Erro(u"X104"_s, u"Tipo do Rps não informado."_s);
        return;
    }
    const QString prestador = IdentificacaoDoEmitente(r);
    if (prestador.isEmpty())
        return;
    r.ArquivoEnvio = raizDaConsulta(u"ConsultarNFSeRps"_s, u"ConsultarNfseRpsEnvio"_s) +
                     u"<Pedido><IdentificacaoRps><Numero>"_s + EscaparValor(r.NumeroRps.trimmed()) +
                     u"</Numero><Serie>"_s + EscaparValor(r.SerieRps.trimmed()) + u"</Serie><Tipo>"_s +
                     EscaparValor(r.TipoRps.trimmed()) + u"</Tipo></IdentificacaoRps><Prestador>"_s + prestador +
                     u"</Prestador></Pedido></ConsultarNfseRpsEnvio>"_s;
}

// The filter is inserted as it comes, so callers must pass finished XML with its values already
// escaped. The root and party names are used for both the opening and the closing tags.
void TVIVoNFSeProviderISSNet204::consultaNoPedido(TNFSeConsultaNFSeResponse &r, const QString &secao,
                                                  const QString &raiz, const QString &parte, const QString &filtro)
{
    const QString identificacao = IdentificacaoDoEmitente(r);
    if (identificacao.isEmpty())
        return;
    // A page left at 0, or a negative one, asks for page 1; page 4 stays 4.
    const int pagina = std::max(1, r.InfConsultaNFSe.Pagina);
    r.ArquivoEnvio = raizDaConsulta(secao, raiz) + u"<Pedido><"_s + parte + u'>' + identificacao + u"</"_s + parte +
                     u'>' + filtro + u"<Pagina>"_s + QString::number(pagina) + u"</Pagina></Pedido></"_s + raiz + u'>';
}

void TVIVoNFSeProviderISSNet204::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r)
{
    if (!ChecarLogin(r))
        return;
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    const QString inicial = i.NumeroIniNFSe.trimmed();
    QString final_ = i.NumeroFinNFSe.trimmed();
    if (inicial.isEmpty()) {
        r.Erro(u"X105"_s, u"Número Inicial da NFSe não informado."_s);
        return;
    }
    // The system wants both ends: one note alone is the range from it to itself.
    if (final_.isEmpty() && ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal)
        final_ = inicial;
    // This is reached with an empty end only where the setting above is off. With it on, note 7
    // alone has already become the range 7 to 7.
    if (final_.isEmpty()) {
        r.Erro(u"X106"_s, u"Número Final da NFSe não informado."_s);
        return;
    }
    // Three queries share this response type, so the method recorded here tells which one the
    // request belongs to.
    r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    consultaNoPedido(r, u"ConsultarNFSePorFaixa"_s, u"ConsultarNfseFaixaEnvio"_s, u"Prestador"_s,
                     u"<Faixa><NumeroNfseInicial>"_s + EscaparValor(inicial) + u"</NumeroNfseInicial><NumeroNfseFinal>"_s +
                         EscaparValor(final_) + u"</NumeroNfseFinal></Faixa>"_s);
}

void TVIVoNFSeProviderISSNet204::consultaDeServicos(TNFSeConsultaNFSeResponse &r, bool tomados)
{
    if (!ChecarLogin(r))
        return;
    QString periodo;
    // The period is checked before NumeroEPeriodo turns it into XML, and a failure ends the query.
    if (!PeriodoDaConsulta(r))
        return;
    periodo = NumeroEPeriodo(r.InfConsultaNFSe);
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    // The services taken may name who provided them; the issuer asks as "Consulente".
    const QString prestador = tomados ? ParteDaConsulta(u"Prestador"_s, i.CNPJPrestador, i.IMPrestador) : QString();
    // For services rendered the provider part is empty, because the issuer already stands as
    // "Prestador" ahead of the filter.
    const QString filtro = periodo + prestador + ParteDaConsulta(u"Tomador"_s, i.CNPJTomador, i.IMTomador) +
                           ParteDaConsulta(u"Intermediario"_s, i.CNPJInter, i.IMInter);
    r.Metodo = tomados ? TMetodo::tmConsultarNFSeServicoTomado : TMetodo::tmConsultarNFSeServicoPrestado;
    if (tomados)
        consultaNoPedido(r, u"ConsultarNFSeServicoTomado"_s, u"ConsultarNfseServicoTomadoEnvio"_s, u"Consulente"_s, filtro);
    else
        consultaNoPedido(r, u"ConsultarNFSeServicoPrestado"_s, u"ConsultarNfseServicoPrestadoEnvio"_s, u"Prestador"_s,
                         filtro);
}

void TVIVoNFSeProviderISSNet204::PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r)
{
    consultaDeServicos(r, false);
}

void TVIVoNFSeProviderISSNet204::PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r)
{
    consultaDeServicos(r, true);
}

// The range and services queries differ in what they ask, not in how their notes are read, so
// their three handlers share one reading.
void TVIVoNFSeProviderISSNet204::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) { LerNotasDaResposta(r); }
void TVIVoNFSeProviderISSNet204::TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r)
{
    LerNotasDaResposta(r);
}
void TVIVoNFSeProviderISSNet204::TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r)
{
    LerNotasDaResposta(r);
}

} // namespace vx::nfse
