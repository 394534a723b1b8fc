/*
 * Turns the loaded notes into the texts a request needs and routes the note query to a sub-query
 * chosen by its kind. A send and a substitution share one path: checks, then prepararRps for the
 * RPS, then a TNFSeParamsResponse handed to a virtual GerarMsgDados method that a derived class
 * writes. Failures take two forms: bad data or a failed signing is recorded in r.Erros and ends
 * the step, while a step that is not offered throws through NaoImplementado. Namespaces, prefixes
 * and signing flags come from the definition's configuration, so the derived classes mostly supply
 * message bodies and reply readers.
 */
#include "fiscal/nfse/core/ProvedorProprio.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ChecagensDoPedido.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"

using namespace Qt::StringLiterals;

namespace vx::nfse {

TVIVoNFSeProviderProprio::TVIVoNFSeProviderProprio(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes,
                                                   vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TVIVoNFSeXProvider(linha, configuracoes, ssl, definicao)
{
    // Set in the body, after the base constructor has run, so this value replaces whatever layout
    // was there before.
    ConfigGeral().Layout = TLayout::loProprio;
}

TDocElement TVIVoNFSeProviderProprio::elemento(const QString &nome) const
{
    // A section the definition lacks comes back as a default TDocElement, so callers read empty
    // names and namespaces and need no null check.
    const TDocElement *d = ConfigMsgDados.Mensagem(nome);
    return d ? *d : TDocElement();
}

// With an empty `quebra`, "a\r\nb\rc" gives "abc": the pieces are joined with no space between
// them. With "|" it gives "a|b|c".
QString TVIVoNFSeProviderProprio::AjustarQuebraDeLinha(const QString &texto, const QString &quebra) const
{
    if (texto.trimmed().isEmpty())
        return texto;
    QString t = texto;
    // The CR LF pair has to go first; if lone CRs were replaced before it, each pair would turn
    // into two breaks.
    t.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    if (quebra != u"\n"_s)
        t.replace(u'\n', quebra);
    return t;
}

// Each declaration starts with a space, so it can follow an element name directly, and each prefix
// carries its colon. With Prefixo "p" and xmlns "urn:a" the result is the text xmlns:p="urn:a" and
// the prefix "p:"; with no Prefixo the same namespace becomes the default one.
TVIVoNFSeProviderProprio::Espacos TVIVoNFSeProviderProprio::espacos(const TDocElement &e, const QString &comparado) const
{
    Espacos r;
    const QString &prefixo = ConfigMsgDados.Prefixo, &prefixoTS = ConfigMsgDados.PrefixoTS;
    if (!e.xmlns.isEmpty()) {
        if (!prefixo.isEmpty()) {
            r.nameSpace = u" xmlns:"_s + prefixo + u"=\""_s + e.xmlns + u'"';
            r.prefixo = prefixo + u':';
        } else {
            r.nameSpace = u" xmlns=\""_s + e.xmlns + u'"';
        }
    }
    // Without a namespace in "XmlRps", prefixoRps stays empty even when PrefixoTS is set.
    const QString xmlnsRps = elemento(u"XmlRps"_s).xmlns;
    if (!xmlnsRps.isEmpty()) {
        // With both prefixes empty the RPS namespace is not declared: it could only be a second
        // default xmlns on the same element, which XML forbids.
        if (xmlnsRps != comparado && (!prefixo.isEmpty() || !prefixoTS.isEmpty())) {
            if (!prefixoTS.isEmpty()) {
                r.nameSpace += u" xmlns:"_s + prefixoTS + u"=\""_s + xmlnsRps + u'"';
                r.prefixoRps = prefixoTS + u':';
            } else {
                // Reached only when Prefixo is set, so the request's own namespace was declared
                // with a prefix and the default one is still free for the RPS.
                r.nameSpace += u" xmlns=\""_s + xmlnsRps + u'"';
            }
        } else if (!prefixoTS.isEmpty()) {
            // Either the RPS namespace equals `comparado`, which needs no second declaration, or
            // there is nothing to tell apart; the RPS elements still take their prefix.
            r.prefixoRps = prefixoTS + u':';
        }
    }
    return r;
}

bool TVIVoNFSeProviderProprio::prepararRps(TNotaFiscal &nota, bool assinar, const Espacos &, TNFSeWebserviceResponse &r)
{
    nota.GerarXML();
    nota.XmlRps = vx::dfe::NormalizarXmlUtf8(nota.XmlRps);
    // Breaks are removed before signing because the digest covers the white space inside the
    // signed element; removing them there afterwards would invalidate the signature.
    nota.XmlRps = AjustarQuebraDeLinha(nota.XmlRps, QString());
    if (assinar) {
        const TDocElement rps = elemento(u"XmlRps"_s);
        // A signing failure is one more item of the run, like every other
        // failure of a step, not an exception that skips the others' report.
        try {
            nota.XmlRps = AssinarXml(nota.XmlRps, rps.DocElemento, rps.InfElemento, true);
        } catch (const std::exception &e) {
            r.Erro(u"X801"_s, u"Erro ao Assinar: "_s + vx::dfe::MensagemDaExcecao(e));
            return false;
        }
    }
    // Reached when signing succeeded or was not asked for, so a note whose signing failed has no
    // file saved here.
    SalvarXmlRps(nota);
    return true;
}

// The checks add their errors without stopping at the first, so one run can report a missing batch
// number and a wrong count together.
void TVIVoNFSeProviderProprio::ConferirEnvio(TNFSeEmiteResponse &r, int quantidade)
{
    if (r.NumeroLote.isEmpty())
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
    ConferirQuantidadeDeRps(r, quantidade);
    // The minimum does not apply to a unit send. With MinRps 2 and one note, a batch mode gets
    // X005 while meUnitario passes.
    if (quantidade < r.MinRps && r.ModoEnvio != TmodoEnvio::meUnitario)
        r.Erro(u"X005"_s, u"Conjunto de RPS transmitidos (mínimo de %1 RPS). Quantidade atual: %2"_s.arg(r.MinRps).arg(
                              quantidade));
}

void TVIVoNFSeProviderProprio::PrepararEmitir(TNFSeEmiteResponse &r)
{
    TNotasFiscais &notas = NotasOuFalha();
    const int quantidade = notas.Count();
    ConferirEnvio(r, quantidade);
    // Stops before the notes are changed, so a refused send leaves their batch numbers as they
    // were.
    if (!r.Erros.isEmpty())
        return;

    // Only notes without a batch number take the response's; one that has its own keeps it. This
    // precedes prepararRps because GerarXML runs there and has to see the number.
    for (int i = 0; i < quantidade; ++i)
        if (notas.Items(i).NFSe().NumeroLote.isEmpty())
            notas.Items(i).NFSe().NumeroLote = r.NumeroLote;

    // Modes other than synchronous batch and unit, meTeste among them, use the "Recepcionar"
    // section.
    const TDocElement envio = elemento(r.ModoEnvio == TmodoEnvio::meLoteSincrono ? u"RecepcionarSincrono"_s
                                       : r.ModoEnvio == TmodoEnvio::meUnitario   ? u"GerarNFSe"_s
                                                                                 : u"Recepcionar"_s);
    // The RPS namespace is compared with that of "Recepcionar" in every mode, even when the
    // request element comes from another section.
    const Espacos e = espacos(envio, elemento(u"Recepcionar"_s).xmlns);
    // Two separate flags decide: Rps for the batch and test modes, RpsGerarNFSe for the unit send.
    // A mode not listed here goes unsigned whatever the flags say.
    const bool assinar =
        (ConfigAssinar.Rps && (r.ModoEnvio == TmodoEnvio::meLoteAssincrono || r.ModoEnvio == TmodoEnvio::meLoteSincrono ||
                               r.ModoEnvio == TmodoEnvio::meTeste)) ||
        (ConfigAssinar.RpsGerarNFSe && r.ModoEnvio == TmodoEnvio::meUnitario);
    QString lote;
    for (int i = 0; i < quantidade; ++i) {
        TNotaFiscal &nota = notas.Items(i);
        // The first signing failure ends the whole send with no message built. Notes before it
        // have already been generated and saved; those after it are not touched.
        if (!prepararRps(nota, assinar, e, r))
            return;
        // The XML declaration is dropped from each RPS because a document may carry one only at
        // its very start, and these texts are joined inside another.
        lote += PrepararRpsParaLote(RemoverDeclaracaoXml(nota.XmlRps));
    }

    TNFSeParamsResponse params;
    // Runs over the joined text once more, since signing or PrepararRpsParaLote may bring in
    // breaks that prepararRps did not see.
    params.Xml = AjustarQuebraDeLinha(lote, QString());
    params.TagEnvio = envio.DocElemento;
    params.Prefixo = e.prefixo;
    params.Prefixo2 = e.prefixoRps;
    params.NameSpace = e.nameSpace;
    // The batch element repeats the namespace declarations only when the definition asks for it;
    // otherwise this text is empty.
    params.NameSpace2 = ConfigMsgDados.GerarNSLoteRps ? e.nameSpace : QString();
    // The batch number is typed: escaped as the attribute's value, so that a
    // quote or an "&" in it stays its text (a number writes the same bytes).
    params.IdAttr = GetIdLote(EscaparValor(r.NumeroLote));
    // Built as a ready attribute with its leading space: AtribVerLote "versao" and VersaoDados
    // "1.00" give versao="1.00". With no attribute name, no version is written.
    params.Versao = ConfigWebServices.AtribVerLote.isEmpty()
                        ? QString()
                        : u" "_s + ConfigWebServices.AtribVerLote + u"=\""_s + ConfigWebServices.VersaoDados + u'"';
    GerarMsgDadosEmitir(r, params);
}

void TVIVoNFSeProviderProprio::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse &r)
{
    // A missing cancellation request returns at once, before the notes are looked at, so it is
    // reported alone.
    if (r.PedCanc.isEmpty()) {
        r.Erro(u"X107"_s, u"Pedido de Cancelamento não informado."_s);
        return;
    }
    TNotasFiscais &notas = NotasOuFalha();
    if (notas.Count() == 0)
        r.Erro(u"X002"_s, u"Nenhum RPS adicionado ao componente."_s);
    if (notas.Count() > 1)
        r.Erro(u"X003"_s, u"Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: %1"_s.arg(notas.Count()));
    // Past this point there is exactly one note: none gives X002 and two or more give X003.
    // Items(0) below relies on it.
    if (!r.Erros.isEmpty())
        return;

    const TDocElement envio = elemento(u"SubstituirNFSe"_s);
    // Passing the section's own namespace as `comparado` means the RPS namespace is declared only
    // if it differs from that of the substitution element.
    const Espacos e = espacos(envio, envio.xmlns);
    TNotaFiscal &nota = notas.Items(0);
    if (!prepararRps(nota, ConfigAssinar.RpsSubstituirNFSe, e, r))
        return;

    // Only the digits of the RPS number go into the identifier, so it needs no escaping: "A-12/3"
    // gives "123" and the attribute value "Sub_123". With Identificador empty, no attribute is
    // written.
    const QString numero = vx::TextFold::digitsOnly(nota.NFSe().IdentificacaoRps.Numero);
    TNFSeParamsResponse params;
    params.Xml = PrepararRpsParaLote(RemoverDeclaracaoXml(nota.XmlRps));
    params.TagEnvio = envio.DocElemento;
    params.Prefixo = e.prefixo;
    params.Prefixo2 = e.prefixoRps;
    params.NameSpace = e.nameSpace;
    const QString &id = ConfigGeral().Identificador;
    params.IdAttr = id.isEmpty() ? QString() : u" "_s + id + u"=\"Sub_"_s + numero + u'"';
    GerarMsgDadosSubstituiNFSe(r, params);
}

// Does nothing, so a derived class that keeps it gets its RPS prepared but no request message from
// this step.
void TVIVoNFSeProviderProprio::GerarMsgDadosEmitir(TNFSeEmiteResponse &, const TNFSeParamsResponse &) {}
void TVIVoNFSeProviderProprio::TratarRetornoEmitir(TNFSeEmiteResponse &) {}
void TVIVoNFSeProviderProprio::GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse &, const TNFSeParamsResponse &)
{
    // Called at the end of PrepararSubstituiNFSe, so when a derived class overrides neither method
    // the RPS has already been generated and saved by the time this throws.
    NaoImplementado(u"Substituir NFSe"_s);
}
void TVIVoNFSeProviderProprio::TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse &) {}

// ---------------------------------------------------------------- the note query

namespace {
// A range and a period share one method. The default serves the query by number and also unknown
// kinds, which PrepararConsultaNFSe then refuses with X001.
TMetodo metodoDaConsulta(TtpConsulta t)
{
    switch (t) {
    case TtpConsulta::tcPorFaixa:
    case TtpConsulta::tcPorPeriodo: return TMetodo::tmConsultarNFSePorFaixa;
    case TtpConsulta::tcServicoPrestado: return TMetodo::tmConsultarNFSeServicoPrestado;
    case TtpConsulta::tcServicoTomado: return TMetodo::tmConsultarNFSeServicoTomado;
    case TtpConsulta::tcPorChave: return TMetodo::tmConsultarNFSePorChave;
    default: return TMetodo::tmConsultarNFSe;
    }
}
} // namespace

void TVIVoNFSeProviderProprio::DefinirMetodoDaConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    r.Metodo = metodoDaConsulta(r.InfConsultaNFSe.tpConsulta);
}

void TVIVoNFSeProviderProprio::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    // Assigned before the dispatch, so a sub-query finds the method already set and may replace
    // it.
    r.Metodo = metodoDaConsulta(r.InfConsultaNFSe.tpConsulta);
    switch (r.InfConsultaNFSe.tpConsulta) {
    case TtpConsulta::tcPorNumero: PrepararConsultaNFSeporNumero(r); break;
    case TtpConsulta::tcPorFaixa:
    case TtpConsulta::tcPorPeriodo: PrepararConsultaNFSeporFaixa(r); break;
    case TtpConsulta::tcServicoPrestado: PrepararConsultaNFSeServicoPrestado(r); break;
    case TtpConsulta::tcServicoTomado: PrepararConsultaNFSeServicoTomado(r); break;
    case TtpConsulta::tcPorChave:
        PrepararConsultaNFSePorChave(r);
        // Signing waits for a preparation without errors, since after a failed one ArquivoEnvio
        // may not hold a complete message.
        if (r.Erros.isEmpty())
            AssinarConsultaNFSePorChave(r);
        break;
    // An unknown kind is recorded as an error and does not throw, unlike a known kind whose
    // sub-query is not overridden.
    default: r.Erro(u"X001"_s, u"Serviço não implementado pelo Provedor."_s); break;
    }
}

void TVIVoNFSeProviderProprio::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    switch (r.InfConsultaNFSe.tpConsulta) {
    case TtpConsulta::tcPorNumero: TratarRetornoConsultaNFSeporNumero(r); break;
    case TtpConsulta::tcPorFaixa:
    case TtpConsulta::tcPorPeriodo: TratarRetornoConsultaNFSeporFaixa(r); break;
    case TtpConsulta::tcServicoPrestado: TratarRetornoConsultaNFSeServicoPrestado(r); break;
    case TtpConsulta::tcServicoTomado: TratarRetornoConsultaNFSeServicoTomado(r); break;
    case TtpConsulta::tcPorChave: TratarRetornoConsultaNFSePorChave(r); break;
    // Nothing to read for an unknown kind; its error was recorded during preparation.
    default: break;
    }
}

void TVIVoNFSeProviderProprio::AssinarConsultaNFSePorChave(TNFSeConsultaNFSeResponse &r)
{
    if (!ConfigAssinar.ConsultarNFSePorChave)
        return;
    const TDocElement d = elemento(u"ConsultarNFSePorChave"_s);
    try {
        // If signing throws, the assignment never happens: ArquivoEnvio keeps the unsigned text
        // and X801 in r.Erros is what marks the failure.
        r.ArquivoEnvio = AssinarXml(r.ArquivoEnvio, d.DocElemento, d.InfElemento);
    } catch (const std::exception &e) {
        r.Erro(u"X801"_s, u"Erro ao Assinar: "_s + vx::dfe::MensagemDaExcecao(e));
    }
}

void TVIVoNFSeProviderProprio::PrepararConsultaNFSePorChave(TNFSeConsultaNFSeResponse &)
{
    // The exception leaves PrepararConsultaNFSe too, so AssinarConsultaNFSePorChave is not reached
    // unless this method is overridden.
    NaoImplementado(u"Consultar NFSe Por Chave"_s);
}
void TVIVoNFSeProviderProprio::GerarMsgDadosConsultaNFSePorChave(TNFSeConsultaNFSeResponse &, const TNFSeParamsResponse &) {}
void TVIVoNFSeProviderProprio::TratarRetornoConsultaNFSePorChave(TNFSeConsultaNFSeResponse &) {}
void TVIVoNFSeProviderProprio::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &)
{
    NaoImplementado(u"Consultar NFSe"_s);
}
void TVIVoNFSeProviderProprio::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &) {}
void TVIVoNFSeProviderProprio::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &)
{
    NaoImplementado(u"Consultar NFSe Por Faixa"_s);
}
void TVIVoNFSeProviderProprio::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &) {}
void TVIVoNFSeProviderProprio::PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &)
{
    NaoImplementado(u"Consultar Serviço Prestado NFSe"_s);
}
void TVIVoNFSeProviderProprio::TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &) {}
void TVIVoNFSeProviderProprio::PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &)
{
    NaoImplementado(u"Consultar Serviço Tomado NFSe"_s);
}
void TVIVoNFSeProviderProprio::TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &) {}

void TVIVoNFSeProviderProprio::LerNfseSubstituidora(const vx::dfe::TVIVoXmlNode *comp, TNFSeWebserviceResponse &r)
{
    // A null `comp` or a missing group leaves the response untouched.
    const vx::dfe::TVIVoXmlNode *grupo = comp ? comp->Childrens().FindAnyNs(u"NfseSubstituicao"_s) : nullptr;
    if (!grupo)
        return;
    if (const vx::dfe::TVIVoXmlNode *s = grupo->Childrens().FindAnyNs(u"SubstituicaoNfse"_s))
        if (const vx::dfe::TVIVoXmlNode *nova = s->Childrens().FindAnyNs(u"NfseSubstituidora"_s))
            r.NumNotaSubstituidora = nova->Content().trimmed();
    // A content of " 45 " gives number "45" and sets the situation; a blank element gives an empty
    // number and leaves the situation alone.
    if (!r.NumNotaSubstituidora.isEmpty())
        r.DescSituacao = u"Nota Substituida"_s;
}

void TVIVoNFSeProviderProprio::ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *, TNFSeWebserviceResponse &,
                                                      const QString &, const QString &)
{
}

// ---------------------------------------------------------------- not offered

void TVIVoNFSeProviderProprio::NaoImplementado(const QString &operacao)
{
    // The status must be reset before the throw, as nothing after it runs; otherwise the component
    // would keep the status of the step it was in.
    status(TStatusVIVoNFSe::stNFSeIdle);
    throw vx::dfe::EVIVoDFeException(u"Serviço %1 não implementado para este provedor."_s.arg(operacao));
}

void TVIVoNFSeProviderProprio::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &) { NaoImplementado(u"Consultar Situação"_s); }
void TVIVoNFSeProviderProprio::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &) { NaoImplementado(u"Consultar Lote"_s); }
void TVIVoNFSeProviderProprio::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &) { NaoImplementado(u"Consultar NFSe Por RPS"_s); }
void TVIVoNFSeProviderProprio::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &) { NaoImplementado(u"Consultar Link NFSe"_s); }
void TVIVoNFSeProviderProprio::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &) { NaoImplementado(u"Cancelar"_s); }
void TVIVoNFSeProviderProprio::PrepararGerarToken(TNFSeGerarTokenResponse &) { NaoImplementado(u"Gerar Token"_s); }
void TVIVoNFSeProviderProprio::PrepararConsultarEvento(TNFSeConsultarEventoResponse &) { NaoImplementado(u"Consultar Evento"_s); }
void TVIVoNFSeProviderProprio::PrepararConsultarDFe(TNFSeConsultarDFeResponse &) { NaoImplementado(u"Consultar DFe"_s); }
void TVIVoNFSeProviderProprio::PrepararConsultarParam(TNFSeConsultarParamResponse &) { NaoImplementado(u"Consultar Parâmetro"_s); }
void TVIVoNFSeProviderProprio::PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse &) { NaoImplementado(u"Consultar Sequencial RPS"_s); }
void TVIVoNFSeProviderProprio::PrepararObterDANFSE(TNFSeObterDANFSEResponse &) { NaoImplementado(u"Obter DANFSE"_s); }
void TVIVoNFSeProviderProprio::PrepararEnviarEvento(TNFSeEnviarEventoResponse &) { NaoImplementado(u"Enviar Evento"_s); }

// These readers leave the response unchanged, so a class that overrides a Preparar step needs the
// matching reader as well to get results out of the reply.
void TVIVoNFSeProviderProprio::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse &) {}
void TVIVoNFSeProviderProprio::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &) {}
void TVIVoNFSeProviderProprio::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &) {}
void TVIVoNFSeProviderProprio::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &) {}
void TVIVoNFSeProviderProprio::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &) {}
void TVIVoNFSeProviderProprio::TratarRetornoGerarToken(TNFSeGerarTokenResponse &) {}
void TVIVoNFSeProviderProprio::TratarRetornoConsultarEvento(TNFSeConsultarEventoResponse &) {}
void TVIVoNFSeProviderProprio::TratarRetornoConsultarDFe(TNFSeConsultarDFeResponse &) {}
void TVIVoNFSeProviderProprio::TratarRetornoConsultarParam(TNFSeConsultarParamResponse &) {}
void TVIVoNFSeProviderProprio::TratarRetornoConsultarSeqRps(TNFSeConsultarSeqRpsResponse &) {}
void TVIVoNFSeProviderProprio::TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse &) {}
void TVIVoNFSeProviderProprio::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse &) {}

} // namespace vx::nfse
