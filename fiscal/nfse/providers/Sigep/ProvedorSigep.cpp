/*
 * Sends ABRASF 2.00 requests to Sigep and turns its replies back into ABRASF text. ValidarSchema
 * is the gate for each message: it checks the login, has IncluirCredenciais rewrite the request,
 * signs the result again and only then runs the base validation. CriarTransporte supplies the two
 * callbacks that wrap a request and unwrap its reply, both led by the table in operacaoSigep. The
 * table in elementoDaSecao is keyed by message section instead, so a new operation needs an entry
 * in each. The writer at the end sets which fields a note carries and in what format.
 */
#include "fiscal/nfse/providers/Sigep/ProvedorSigep.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/RespostaEscapada.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// Part of the exact opening tag that IncluirCredenciais looks for; a request declaring another
// namespace on its root is refused.
const QString kNsAbrasf = u"http://www.abrasf.org.br/nfse.xsd"_s;

// The names one operation uses on the wire: the outer call element, whose "ws" prefix is bound in
// CriarTransporte, the request element inside it, and the root to read in the reply.
struct OperacaoSigep
{
    QString externo, interno, resposta;
};

// Looks an operation up by its service name, for the request and again for its reply. An operation
// outside the table throws, so no envelope is built for it.
OperacaoSigep operacaoSigep(const QString &operacao)
{
    static const QHash<QString, OperacaoSigep> tabela{
        {u"RecepcionarLoteRpsSincrono"_s,
         {u"ws:enviarLoteRpsSincrono"_s, u"EnviarLoteRpsSincronoEnvio"_s, u"EnviarLoteRpsSincronoResposta"_s}},
        {u"GerarNfse"_s, {u"ws:gerarNfse"_s, u"GerarNfseEnvio"_s, u"GerarNfseResposta"_s}},
        {u"ConsultarNfsePorRps"_s, {u"ws:consultarNfseRps"_s, u"ConsultarNfseRpsEnvio"_s, u"ConsultarNfseRpsResposta"_s}},
        {u"CancelarNfse"_s, {u"ws:cancelarNfse"_s, u"CancelarNfseEnvio"_s, u"CancelarNfseResposta"_s}},
        // The batch's answer is read under its own root, not the send's.
        {u"ConsultarLoteRps"_s, {u"ws:consultarLoteRps"_s, u"ConsultarLoteRpsEnvio"_s, u"ConsultarLoteRpsResposta"_s}},
    };
    const auto it = tabela.constFind(operacao);
    if (it == tabela.cend())
        throw EVIVoNFSeException(u"Serviço %1 não implementado para este provedor."_s.arg(operacao));
    return *it;
}

// The request element of each message section.
QString elementoDaSecao(const QString &mensagem)
{
    // The keys are message sections, spelled differently from the operations: "GerarNFSe" here is
    // "GerarNfse" in operacaoSigep. An unknown section gives an empty string, which
    // IncluirCredenciais takes as "nothing to add".
    static const QHash<QString, QString> elementos{
        {u"RecepcionarSincrono"_s, u"EnviarLoteRpsSincronoEnvio"_s},
        {u"GerarNFSe"_s, u"GerarNfseEnvio"_s},
        {u"ConsultarNFSeRps"_s, u"ConsultarNfseRpsEnvio"_s},
        {u"CancelarNFSe"_s, u"CancelarNfseEnvio"_s},
        {u"ConsultarLote"_s, u"ConsultarLoteRpsEnvio"_s},
    };
    return elementos.value(mensagem);
}

// The text from `de` up to (not including) the next `ate`, cut once.
void cortar(QString &t, const QString &de, const QString &ate)
{
    // Works on plain text and changes nothing when either mark is missing or the end mark does not
    // follow the start. With Serie, then Tipo, the whole Serie element goes and Tipo stays;
    // whatever else stood between the two would go as well.
    const qsizetype i = t.indexOf(de);
    if (i < 0)
        return;
    const qsizetype j = t.indexOf(ate, i);
    if (j > i)
        t.remove(i, j - i);
}

} // namespace

// The configuration must already hold its provider line, since it is dereferenced here, and the
// SSL object is kept by reference, so it has to outlive the provider.
TVIVoNFSeProviderSigep200::TVIVoNFSeProviderSigep200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                     const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    // IncluirCredenciais renames the reason and uses the verification code as the end mark of its
    // cut, so the cancellation has to carry both.
    ConfigGeral().CancPreencherMotivo = true;
    ConfigGeral().CancPreencherCodVerificacao = true;
    // The definition leaves the RPS and its declaration without identifier attributes, so a
    // reference URI would have no Id there to point at.
    ConfigAssinar.IncluirURI = false;
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

const QString &TVIVoNFSeProviderSigep200::NameSpaceDoServico()
{
    // The static local keeps the returned reference valid for the life of the program.
    static const QString ns = u"http://ws.integration.sigep.com.br/"_s;
    return ns;
}

// Builds the city definition as text, which the constructor hands to DefinicaoOuPadrao along with
// the definition it was given.
QString TVIVoNFSeProviderSigep200::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    // The batch's version attribute reads 1.01; the header is not sent.
    d.Versao = u"1.01"_s;
    d.Servicos = u"EnviarLoteSincrono,EnviarUnitario,ConsultarLote,ConsultarRps,CancelarNfse"_s;
    d.ConsultaDeLote = true;
    d.GeralExtra = u"RequerLogin=1\nRequerChaveAcesso=1\n"_s;
    // These five sections are the same five keys as in elementoDaSecao. One added only here would
    // pass IncluirCredenciais unchanged and go out without its credentials.
    d.AssinarRpsSubstituicao = false;
    d.Secoes = {u"RecepcionarSincrono"_s, u"GerarNFSe"_s, u"ConsultarLote"_s, u"ConsultarNFSeRps"_s,
                u"CancelarNFSe"_s};
    // No identifier attributes on the RPS or its declaration.
    return d.Texto().replace(u"Identificador=Id\n"_s, u"Identificador=\n"_s);
}

void TVIVoNFSeProviderSigep200::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderSigep200>(u"TVIVoNFSeProviderSigep200"_s);
}

// Takes the request apart as text: the opening tag, the body and the closing tag, then puts them
// together with the credentials first. The xml argument is replaced only on success; on refusal it
// stays as it came and erro tells why.
bool TVIVoNFSeProviderSigep200::IncluirCredenciais(const QString &mensagem, QString &xml, const QString &usuario,
                                                   const QString &senha, const QString &chave, QString &erro)
{
    const QString elemento = elementoDaSecao(mensagem);
    if (elemento.isEmpty())
        return true;
    using T = TransporteSoapDaCidade;
    // The opening tag must match character by character, with xmlns as its sole attribute. Another
    // attribute, a prefix or a self-closed root fails the test below.
    const QString abre = u"<"_s + elemento + u" xmlns=\""_s + kNsAbrasf + u"\">"_s, fecha = u"</"_s + elemento + u'>';
    const QString t = RemoverDeclaracaoXml(xml).trimmed();
    if (!t.startsWith(abre) || !t.endsWith(fecha)) {
        erro = u"A mensagem %1 não começa pelo elemento esperado (%2): as credenciais do Sigep não puderam ser "
               u"incluídas e nada foi enviado."_s.arg(elemento, abre);
        return false;
    }
    QString corpo = t.mid(abre.size(), t.size() - abre.size() - fecha.size());
    // The three values are escaped here, so an ampersand or an angle bracket in a password cannot
    // break the request.
    const QString credenciais = u"<credenciais><usuario>"_s + T::ComoTexto(usuario) + u"</usuario><senha>"_s
                                + T::ComoTexto(senha) + u"</senha><chavePrivada>"_s + T::ComoTexto(chave)
                                + u"</chavePrivada></credenciais>"_s;
    // The query by RPS goes without its series: the text from Serie up to Tipo is taken out.
    if (mensagem == u"ConsultarNFSeRps"_s)
        cortar(corpo, u"<Serie>"_s, u"<Tipo>"_s);
    if (mensagem == u"CancelarNFSe"_s) {
        // The name is matched with its closing bracket but without the opening one, so one
        // replacement renames both the start and the end tag.
        corpo.replace(u"MotivoCancelamento>"_s, u"DescricaoCancelamento>"_s);
        // Drops the municipality code, but only when a verification code follows it; otherwise the
        // body keeps it.
        cortar(corpo, u"<CodigoMunicipio>"_s, u"<CodigoVerificacao>"_s);
    }
    xml = abre + credenciais + corpo + fecha;
    return true;
}

// Order matters: the credentials go in first, the signature covers them next, and the base
// validation comes last so that it sees the message in its final form. Any error ends the method
// before the next step.
void TVIVoNFSeProviderSigep200::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    if (e.WSUser.trimmed().isEmpty()) {
        r.Erro(u"X119"_s, u"Emitente.WSUser não informado."_s);
        return;
    }
    // The password is tested and sent as typed, blanks included, while the user name is trimmed
    // both for the test and for the request.
    if (e.WSSenha().isEmpty()) {
        r.Erro(u"X120"_s, u"Emitente.WSSenha não informada."_s);
        return;
    }
    QString erro;
    // The copy tells whether IncluirCredenciais changed anything; a section without a request
    // element comes back identical and keeps the signature it has.
    const QString antes = r.ArquivoEnvio;
    if (!IncluirCredenciais(mensagem, r.ArquivoEnvio, e.WSUser.trimmed(), e.WSSenha(), e.WSChaveAcesso(), erro)) {
        r.Erro(u"X999"_s, erro);
        return;
    }
    // A signature over the whole request made before the block and the
    // renamed reason went in would not verify on what the city receives:
    // the message is signed again as it goes out (an RPS keeps its own).
    if (r.ArquivoEnvio != antes)
        AssinarDeNovo(r, mensagem);
    // Covers errors raised while signing as well as those r already held on entry.
    if (!r.Erros.isEmpty())
        return;
    TVIVoNFSeProviderABRASFv2::ValidarSchema(r, mensagem);
}

// The inverse of StrToTipoRPS for the three known types; any other type gives an empty string.
QString TVIVoNFSeProviderSigep200::TipoRPSToStr(TTipoRPS t) const
{
    switch (t) {
    case TTipoRPS::trRPS: return u"R1"_s;
    case TTipoRPS::trNFConjugada: return u"R2"_s;
    case TTipoRPS::trCupom: return u"R3"_s;
    default: return {};
    }
}

TTipoRPS TVIVoNFSeProviderSigep200::StrToTipoRPS(bool &ok, QStringView s) const
{
    const QStringView t = s.trimmed();
    ok = true;
    if (t == u"R1")
        return TTipoRPS::trRPS;
    if (t == u"R2")
        return TTipoRPS::trNFConjugada;
    if (t == u"R3")
        return TTipoRPS::trCupom;
    // Blank text is accepted as "no type", while an unknown code such as "R4" also gives trNone
    // but with ok false.
    ok = t.isEmpty();
    return TTipoRPS::trNone;
}

QString TVIVoNFSeProviderSigep200::StatusRPSToStr(TStatusRPS t) const
{
    // Everything except a cancelled RPS is written as "CO".
    return t == TStatusRPS::srCancelado ? u"CA"_s : u"CO"_s;
}

TStatusRPS TVIVoNFSeProviderSigep200::StrToStatusRPS(bool &ok, QStringView s) const
{
    const QStringView t = s.trimmed();
    // Unlike the RPS type, blank text is not accepted here: ok is false and the value falls back
    // to srNormal.
    ok = t == u"CO" || t == u"CA";
    return t == u"CA" ? TStatusRPS::srCancelado : TStatusRPS::srNormal;
}

// Both callbacks capture nothing and call only static or free functions, so they hold no pointer
// to this provider.
std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSigep200::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    using T = TransporteSoapDaCidade;
    return std::make_unique<T>(
        m_ssl,
        [](const ChamadaNFSe &c) {
            const OperacaoSigep o = operacaoSigep(c.Operacao);
            DadosDoFio d;
            // The whole message is escaped and sits as text inside the request element. Its
            // credentials were already escaped once in IncluirCredenciais, so on the wire they are
            // escaped twice.
            d.Mensagem = u"<"_s + o.externo + u"><"_s + o.interno + u'>' + T::ComoTexto(c.Mensagem) + u"</"_s
                         + o.interno + u"></"_s + o.externo + u'>';
            d.NameSpaces = {u"xmlns:ws=\""_s + NameSpaceDoServico() + u'"'};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &c) {
            // The reply is looked for under the root of the operation that was sent, and the
            // namespace prefixes are removed before it is read as ABRASF.
            const QString resposta = operacaoSigep(c.Operacao).resposta;
            return AplicarLimpeza({u"RemoverPrefixosNFSe"_s}, LerRespostaEscapada(corpo, {}, resposta));
        },
        // The block travels inside the escaped message: its values escaped once more there.
        QStringList{e.WSSenha(), e.WSChaveAcesso(), T::ComoTexto(e.WSSenha()), T::ComoTexto(e.WSChaveAcesso())});
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderSigep200::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_Sigep200>(*this, nfse);
}

TNFSeW_Sigep200::TNFSeW_Sigep200(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // While the base constructor runs, a virtual call reaches only the base version, so the
    // settings of this class are applied here, once the base part is built.
    TNFSeW_Sigep200::Configuracao();
}

// The base settings are loaded first; called last, they could overwrite the values set below.
void TNFSeW_Sigep200::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    FormatoEmissao = vx::dfe::TVIVoTipoCampo::tcDatHor;
    FormatoCompetencia = vx::dfe::TVIVoTipoCampo::tcDatHor;
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
    // The exigibility as two digits: 1 is written 01.
    NrMinExigISS = NrMaxExigISS = 2;
    // The fields set to -1 are left out of the document, as with the plain Endereco further down,
    // which gives way to the street type and Logradouro.
    NrOcorrCompetencia = -1;
    NrOcorrSerieRPS = -1;
    NrOcorrValorIss = -1;
    NrOcorrIssRetido = NrOcorrRespRetencao = -1;
    NrOcorrCodigoPaisServico = NrOcorrCodigoPaisTomador = -1;
    NrOcorrMunIncid = -1;
    NrOcorrRegimeEspecialTributacao = NrOcorrOptanteSimplesNacional = NrOcorrIncentCultural = -1;
    // The street goes as its type and "Logradouro", the telephone with its
    // area code and type, the taker with its state registration.
    NrOcorrEndereco = -1;
    NrOcorrTipoLogradouro = NrOcorrLogradouro = NrOcorrDDD = NrOcorrTipoTelefone = NrOcorrInscEstTomador_1 = 0;
}

} // namespace vx::nfse
