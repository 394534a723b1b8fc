/*
 * Exchanges service notes with a city web service: it turns a note into the RPS XML, posts
 * messages in a SOAP envelope and reads the returned XML back into a note. One field table drives
 * both the writing and the reading of an RPS, while a returned note has another shape and is read
 * element by element in LerNota. Replies to issuing and to range queries share lerResposta, which
 * collects the messages, tests the note on a temporary object and only then updates the list. The
 * code tables for person type and taxation serve both directions, so a changed code affects
 * writing and reading together. The line break setting and the Dividir100 parameter are looked up
 * at the time of use.
 */
#include "fiscal/nfse/providers/ISSCambe/ProvedorISSCambe.h"
#include "fiscal/nfse/providers/comum/CodigosDosPares.h"
#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "fiscal/nfse/providers/comum/ConferenciaDoPedido.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"
#include "fiscal/nfse/providers/comum/EnvioDosProprios.h"
#include "fiscal/nfse/providers/comum/EscritorDeUmaTabela.h"
#include "fiscal/nfse/providers/comum/LinhasDeCampos.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/NomesDosLeiautesDSF.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TextoDoEscritor.h"
#include "fiscal/nfse/providers/comum/TransporteSoapProprio.h"

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

// Builds a text field that goes out with its digits alone, so "86.180-000" is written as
// "86180000" and fits a width of 8. Reading stores the text as received: punctuation dropped on
// the way out does not come back. `campo` returns a mutable reference, so that one function can
// serve both directions; the writing side casts const away but only reads through it.
template <typename F> CampoDoLeiaute soDigitos(const QString &elemento, int max, int ocorrencia, F campo)
{
    return ValorDe(
        elemento, TVIVoTipoCampo::tcStr, 1, max, ocorrencia,
        [campo](const TNFSe &n, int) { return QVariant(vx::TextFold::digitsOnly(campo(const_cast<TNFSe &>(n)))); },
        [campo](TNFSe &n, int, const QVariant &v) { campo(n) = v.toString(); });
}
// An integer country field with one accessor for both directions, in the same way as soDigitos.
CampoDoLeiaute pais(const QString &elemento, std::function<int &(TNFSe &)> campo)
{
    CampoDoLeiaute c = ValorDe(
        elemento, TVIVoTipoCampo::tcInt, 1, 5, 0,
        [campo](const TNFSe &n, int) { return QVariant(campo(const_cast<TNFSe &>(n))); },
        [campo](TNFSe &n, int, const QVariant &v) { campo(n) = v.toInt(); });
    // Zero stands for "no country given", so the element is left out of the XML instead of being
    // sent as 0.
    c.quando = [campo](const TNFSe &n, int) { return campo(const_cast<TNFSe &>(n)) != 0; };
    return c;
}

// The wire: the message inside its request element, the login in the SOAP
// header, the saved copy without the password.
class TransporteISSCambe : public ITransporteNFSe
{
public:
    // The login texts are stored in the object, so a transport already created keeps its login
    // even if the settings change later. `cnpj` must arrive as digits only, because the header
    // inserts it without escaping; CriarTransporte takes care of that.
    TransporteISSCambe(vx::dfe::TDFeSSL &ssl, QString usuario, QString senha, QString cnpj, QString base)
        : m_ssl(ssl), m_usuario(std::move(usuario)), m_senha(std::move(senha)), m_cnpj(std::move(cnpj)),
          m_base(std::move(base))
    {
    }
    // Wraps the message in an element named after the operation, posts it and returns the reply
    // without namespace prefixes. If the reply's root holds another document as text, that inner
    // document is what the caller gets.
    QString Enviar(const ChamadaNFSe &c) override
    {
        // The schema and security namespaces hang off the city's own host.
        const QString &base = m_base;
        DadosDoFio d;
        d.Mensagem = u'<' + c.Operacao + u" xmlns=\""_s + EscaparValor(base + u"/nfse-ws/xmlschema/v1_0"_s) + u"\">"_s +
                     c.Mensagem + u"</"_s + c.Operacao + u'>';
        // The login is element text like any value: a password with "<" or
        // "&" is sent as typed, not as markup.
        auto cabecalho = [&](const QString &senha) {
            // `senha` has to be escaped by the caller, unlike the user name, which is escaped
            // here.
            return u"<auth:authentication xmlns:auth=\""_s + EscaparValor(base + u"/nfse-ws/security"_s) +
                   u"\"><auth:username>"_s + EscaparValor(m_usuario) + u"</auth:username><auth:password>"_s + senha +
                   u"</auth:password><auth:CNPJ>"_s + m_cnpj + u"</auth:CNPJ></auth:authentication>"_s;
        };
        d.Cabecalho = cabecalho(EscaparValor(m_senha));
        d.MimeType = u"text/xml"_s;
        // The element name given here must stay equal to the one written in `cabecalho`, since it
        // tells the helper which element holds the password to mask. The password is passed as
        // typed, next to the header that carries it escaped.
        const QString corpo =
            PostarComSenhaMascarada(m_ssl, TFormaDoFio::Soap11, d, c.URL, u"auth:password"_s, m_senha, m_envio, m_retorno);
        // A reply whose content is escaped text is read once into markup.
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(corpo);
        const TVIVoXmlNode *raiz = doc.Root();
        // Without a root there is nothing to unwrap, and the body goes back as it came, apart from
        // its prefixes.
        if (raiz) {
            // Both conditions are needed: a root with child elements is already markup, and a root
            // whose text does not start with "<" is a plain value. The inner document may bring
            // its own XML declaration, which is removed so that the result starts at its root
            // element.
            if (!TemElementos(*raiz) && raiz->Content().trimmed().startsWith(u'<'))
                return vx::dfe::RemoverPrefixosNFSe(RemoverDeclaracaoXml(raiz->Content().trimmed()));
        }
        return vx::dfe::RemoverPrefixosNFSe(corpo);
    }

private:
    // Held by reference: the SSL object must outlive the transport.
    vx::dfe::TDFeSSL &m_ssl;
    QString m_usuario, m_senha, m_cnpj, m_base;
};

} // namespace

// Sets CR LF as the line break of texts; while that value stands, LerNota leaves the breaks it
// reads untouched.
TVIVoNFSeProviderISSCambe::TVIVoNFSeProviderISSCambe(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorUnitarioDeUmaTabela(c, ssl, d, DefinicaoPadrao())
{
    ConfigGeral().QuebradeLinha = u"\r\n"_s;
}

// Called while the base class is still being constructed, so it must not depend on the state of
// the provider object. The name it looks up is the same text that Registrar registers.
QString TVIVoNFSeProviderISSCambe::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderISSCambe"));
}

void TVIVoNFSeProviderISSCambe::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderISSCambe>(u"TVIVoNFSeProviderISSCambe"_s);
}

// Built once, on first use, and kept until the program ends, so the returned reference stays
// valid. TabelaDoRps and LerNota both translate `tipoTomador` through it.
const TabelaDeCodigos &TVIVoNFSeProviderISSCambe::TabelaTipoPessoa()
{
    using T = TTipoPessoa;
    static const TabelaDeCodigos t = CodigosDosPares({{int(T::tpPJdoMunicipio), u"1"_s},
                                                      {int(T::tpPJforaMunicipio), u"2"_s},
                                                      {int(T::tpPF), u"3"_s},
                                                      {int(T::tpPFNaoIdentificada), u"4"_s},
                                                      {int(T::tpPJforaPais), u"5"_s}});
    return t;
}

// The codes of the `ISSDevido` element, which carries the kind of taxation and not an amount, in
// the RPS and in the returned note alike. An immune note written and read back therefore comes out
// as exempt.
const TabelaDeCodigos &TVIVoNFSeProviderISSCambe::TabelaSituacaoTrib()
{
    using S = TSituacaoTrib;
    // Exempt and immune share "5", which reads as exempt.
    static const TabelaDeCodigos t = CodigosDosPares({{int(S::tsTributadaNoPrestador), u"1"_s},
                                                      {int(S::tsFixo), u"2"_s},
                                                      {int(S::tsTibutadaNoTomador), u"3"_s},
                                                      {int(S::tsOutroMunicipio), u"4"_s},
                                                      {int(S::tsIsenta), u"5"_s},
                                                      {int(S::tsImune), u"5"_s},
                                                      {int(S::tsNaoTributada), u"6"_s}});
    return t;
}

Decimal TVIVoNFSeProviderISSCambe::AliquotaDoSistema(const Decimal &aliquota, bool dividir100)
{
    const Decimal cem = *Decimal::parse(u"100");
    Decimal a = aliquota;
    if (a > Decimal() && a < *Decimal::parse(u"1"))
        a = a * cem;
    return dividir100 ? a / cem : a;
}

// Describes the RPS as nested groups whose fields pair an element with the note's member, so that
// writing and reading use the same definition. `dividir100` must have the same value when a text
// is written and when it is read back, or the rate changes by a factor of 100.
TabelaDeCampos TVIVoNFSeProviderISSCambe::TabelaDoRps(bool dividir100)
{
    using V = TValores;
    // Built apart from the list because both of its functions depend on `dividir100`.
    CampoDoLeiaute aliquota = ValorDe(
        u"aliquota"_s, TVIVoTipoCampo::tcDe4, 1, 6, 1,
        [dividir100](const TNFSe &n, int) { return QVariant::fromValue(AliquotaDoSistema(n.Servico.Valores.Aliquota, dividir100)); },
        [dividir100](TNFSe &n, int, const QVariant &v) {
            const Decimal lido = DecimalLido(v);
            // Undoes the division made on writing: 0.02 in the XML becomes 2 in the note. Without
            // the division the value is stored as read.
            n.Servico.Valores.Aliquota = dividir100 ? lido * *Decimal::parse(u"100") : lido;
        });
    // The RPS group has a condition of its own and is left out when the note has no RPS number.
    // The Fixo lines send a constant text whatever the note holds.
    return {
        Grupo(u"RPS"_s,
              {linhas::Texto(u"RPSNumero"_s, 1, 10, 1, [](TNFSe &n) -> QString & { return n.IdentificacaoRps.Numero; }),
               ValorDe(
                   u"RPSDataEmissao"_s, TVIVoTipoCampo::tcDat, 1, 10, 1, [](const TNFSe &n, int) { return QVariant(n.DataEmissao); },
                   [](TNFSe &n, int, const QVariant &v) { n.DataEmissao = v.toDateTime(); })},
              [](const TNFSe &n, int) { return !n.IdentificacaoRps.Numero.isEmpty(); }),
        Grupo(u"dadosPrestador"_s,
              {linhas::Texto(u"prestadorCMC"_s, 1, 9, 1,
                     [](TNFSe &n) -> QString & { return n.Prestador.IdentificacaoPrestador.InscricaoMunicipal; })}),
        Grupo(u"dadosTomador"_s,
              {
                  Codigo(u"tipoTomador"_s, 1, 1, 1, TabelaTipoPessoa(),
                         [](const TNFSe &n) { return int(n.Tomador.IdentificacaoTomador.Tipo); },
                         [](TNFSe &n, int v) { n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa(v); }),
                  linhas::Texto(u"tomadorCPFCNPJ"_s, 1, 14, 0, [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; }),
                  linhas::Texto(u"tomadorInscricaoEstadual"_s, 1, 15, 0,
                        [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; }),
                  linhas::Texto(u"tomadorCMC"_s, 1, 9, 0,
                        [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; }),
                  linhas::Texto(u"tomadorRazaoSocial"_s, 1, 60, 0, [](TNFSe &n) -> QString & { return n.Tomador.RazaoSocial; }),
                  linhas::Texto(u"tomadorLogradouro"_s, 1, 40, 0, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
                  linhas::Texto(u"tomadorNumero"_s, 1, 6, 0, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Numero; }),
                  linhas::Texto(u"tomadorComplemento"_s, 1, 30, 0, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Complemento; }),
                  linhas::Texto(u"tomadorBairro"_s, 1, 40, 0, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Bairro; }),
                  soDigitos(u"tomadorCEP"_s, 8, 0, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.CEP; }),
                  soDigitos(u"tomadorMunicipio"_s, 9, 0, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.CodigoMunicipio; }),
                  linhas::Texto(u"tomadorUF"_s, 1, 2, 0, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.UF; }),
                  linhas::Texto(u"tomadorEmail"_s, 1, 50, 0, [](TNFSe &n) -> QString & { return n.Tomador.Contato.Email; }),
                  pais(u"tomadorPais"_s, [](TNFSe &n) -> int & { return n.Tomador.Endereco.CodigoPais; }),
              }),
        Grupo(u"demaisDados"_s,
              {
                  soDigitos(u"servicoISS"_s, 9, 1, [](TNFSe &n) -> QString & { return n.Servico.ItemListaServico; }),
                  linhas::Texto(u"codigoObra"_s, 1, 15, 0, [](TNFSe &n) -> QString & { return n.ConstrucaoCivil.CodigoObra; }),
                  linhas::Texto(u"ART"_s, 1, 20, 0, [](TNFSe &n) -> QString & { return n.ConstrucaoCivil.Art; }),
                  linhas::Fixo(u"incentivoFiscal"_s, TVIVoTipoCampo::tcStr, 5, u"false"_s),
                  ValorDe(
                      u"optanteSimplesNacional"_s, TVIVoTipoCampo::tcStr, 1, 5, 1,
                      [](const TNFSe &n, int) {
                          // A value other than snSim, an unset one included, is sent as "false".
                          return QVariant(n.OptanteSimplesNacional == TnfseSimNao::snSim ? u"true"_s : u"false"_s);
                      },
                      [](TNFSe &n, int, const QVariant &v) {
                          // The comparison is exact: "True" or "1" would read as not opting.
                          n.OptanteSimplesNacional = v.toString() == u"true"_s ? TnfseSimNao::snSim : TnfseSimNao::snNao;
                      }),
                  aliquota,
                  Codigo(u"ISSDevido"_s, 1, 1, 1, TabelaSituacaoTrib(), [](const TNFSe &n) { return int(n.SituacaoTrib); },
                         [](TNFSe &n, int v) { n.SituacaoTrib = TSituacaoTrib(v); }),
                  pais(u"paisPrestacao"_s, [](TNFSe &n) -> int & { return n.Servico.CodigoPais; }),
                  linhas::Texto(u"municipioPrestacao"_s, 1, 9, 0, [](TNFSe &n) -> QString & { return n.Servico.CodigoMunicipio; }),
                  linhas::DosValores(u"servicoValor"_s, TVIVoTipoCampo::tcDe2, 15, &V::ValorServicos),
                  linhas::DosValores(u"valorBaseCalculo"_s, TVIVoTipoCampo::tcDe2, 15, &V::BaseCalculo),
                  linhas::Fixo(u"tipoDeducao"_s, TVIVoTipoCampo::tcStr, 1, u"1"_s),
                  linhas::DosValores(u"valorDeducao"_s, TVIVoTipoCampo::tcDe2, 15, &V::ValorDeducoes),
                  linhas::DosValores(u"valorIR"_s, TVIVoTipoCampo::tcDe2, 15, &V::ValorIr),
                  linhas::DosValores(u"valorPIS"_s, TVIVoTipoCampo::tcDe2, 15, &V::ValorPis),
                  linhas::DosValores(u"valorCOFINS"_s, TVIVoTipoCampo::tcDe2, 15, &V::ValorCofins),
                  linhas::DosValores(u"valorCSLL"_s, TVIVoTipoCampo::tcDe2, 15, &V::ValorCsll),
                  linhas::DosValores(u"valorINSS"_s, TVIVoTipoCampo::tcDe2, 15, &V::ValorInss),
                  linhas::Texto(u"servicoDiscriminacao"_s, 1, 1400, 0, [](TNFSe &n) -> QString & { return n.Servico.Discriminacao; }),
              }),
    };
}

namespace {

// The texts as typed, blanks and line breaks kept.
class TNFSeW_ISSCambe : public TNFSeWDaTabela
{
public:
    // The options are set in the constructor, before GerarXml walks the table.
    TNFSeW_ISSCambe(TVIVoNFSeXProvider &p, TNFSe &n, TabelaDeCampos tabela) : TNFSeWDaTabela(p, n, std::move(tabela))
    {
        Opcoes().RetirarEspacos = false;
        Opcoes().QuebraLinha = u"\r\n"_s;
    }
    // `declaracaoPrestacaoServico` becomes the root element around the groups of the table handed
    // to the constructor.
    bool GerarXml() override { return GerarDaTabela(u"declaracaoPrestacaoServico"_s, {}, Tabela(), NFSe); }
};

} // namespace

// Asks for the table on each call, so a change to the Dividir100 parameter takes effect with the
// next RPS.
bool TVIVoNFSeProviderISSCambe::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    return EscreverComQuebras<TNFSeW_ISSCambe>(*this, nfse, ConfigGeral().QuebradeLinha, xml, alertas, TabelaDaCidade());
}

// Reads the `NFSe` element found by notaDaResposta. Each block is optional: when its element is
// absent, the members it would fill keep the values they had on entry. It throws when the
// incidence city is not a number, and by then `n` is already partly filled, so a caller that must
// not keep half a note passes a temporary one, as lerResposta does.
void TVIVoNFSeProviderISSCambe::LerNota(const TVIVoXmlNode &nfse, TNFSe &n)
{
    const QString quebra = ConfigGeral().QuebradeLinha;
    // Turns the configured break into CR LF. The empty case must be caught first, because
    // QString::replace with an empty search text would insert a break around every character.
    // Inside this method `linhas(...)` is this function, not the namespace used by the field
    // table.
    auto linhas = [&quebra](QString t) { return quebra.isEmpty() || quebra == u"\r\n"_s ? t : t.replace(quebra, u"\r\n"_s); };
    auto d2 = [](const TVIVoXmlNode *g, const QString &e) { return campos::decimal(g, e, TVIVoTipoCampo::tcDe2); };
    if (const TVIVoXmlNode *id = campos::filho(&nfse, u"identificacaoNFSe"_s)) {
        n.Numero = campos::texto(id, u"numero"_s);
        n.CodigoVerificacao = campos::texto(id, u"codigoVerificacao"_s);
        // An address that still holds "&amp;" after parsing gets plain "&" separators, so that its
        // query parameters work.
        n.Link = campos::texto(id, u"linkImpressao"_s).replace(u"&amp;"_s, u"&"_s);
        n.DataEmissao = campos::dataHora(id, u"dataEmissao"_s);
        const int mes = campos::texto(id, u"mesCompetencia"_s).toInt();
        // The competence comes as separate month and year and is stored as midnight on the first
        // day of that month. A missing or non-numeric month converts to 0, which gives an invalid
        // date and not a wrong month.
        n.Competencia = QDateTime(QDate(campos::texto(id, u"anoCompetencia"_s).toInt(), mes, 1), QTime(0, 0));
        // The moment of reading by the local clock, not a value from the document; reading the
        // same note again gives another time.
        n.dhRecebimento = QDateTime::currentDateTime();
        n.SituacaoNfse = campos::texto(id, u"statusNFSe"_s) == u"CANCELADA"_s ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
    }
    if (const TVIVoXmlNode *s = campos::filho(&nfse, u"substituicaoNFSe"_s)) {
        n.NfseSubstituidora = campos::texto(s, u"NFSeSubstituta"_s);
        n.NfseSubstituida = campos::texto(s, u"NFSeSubstituida"_s);
    }
    if (const TVIVoXmlNode *dados = campos::filho(&nfse, u"dadosNFSe"_s)) {
        if (const TVIVoXmlNode *p = campos::filho(dados, u"dadosPrestador"_s)) {
            auto t = [p](const char16_t *e) { return campos::texto(p, QString::fromUtf16(e)); };
            n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = t(u"prestadorCMC");
            n.Prestador.IdentificacaoPrestador.CpfCnpj = t(u"prestadorCNPJ");
            n.Prestador.RazaoSocial = t(u"prestadorRazaoSocial");
            n.Prestador.NomeFantasia = t(u"prestadorNomeFantasia");
            n.Prestador.Endereco.Endereco = t(u"prestadorLogradouro");
            n.Prestador.Endereco.Numero = t(u"prestadorNumero");
            n.Prestador.Endereco.Complemento = t(u"prestadorComplemento");
            n.Prestador.Endereco.Bairro = t(u"prestadorBairro");
            n.Prestador.Endereco.CEP = t(u"prestadorCEP");
            n.Prestador.Endereco.CodigoMunicipio = t(u"prestadorMunicipio");
            n.Prestador.Endereco.UF = t(u"prestadorUF");
            n.Prestador.Contato.Telefone = t(u"prestadorTelefone");
            n.Prestador.Contato.Email = t(u"prestadorEmail");
        }
        if (const TVIVoXmlNode *g = campos::filho(dados, u"dadosTomador"_s)) {
            auto t = [g](const char16_t *e) { return campos::texto(g, QString::fromUtf16(e)); };
            n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa(TabelaTipoPessoa().Valor(t(u"tipoTomador")));
            n.Tomador.IdentificacaoTomador.CpfCnpj = t(u"tomadorCPFCNPJ");
            n.Tomador.IdentificacaoTomador.InscricaoEstadual = t(u"tomadorInscricaoEstadual");
            n.Tomador.IdentificacaoTomador.InscricaoMunicipal = t(u"tomadorCMC");
            n.Tomador.RazaoSocial = t(u"tomadorRazaoSocial");
            n.Tomador.Endereco.Endereco = t(u"tomadorLogradouro");
            n.Tomador.Endereco.Numero = t(u"tomadorNumero");
            n.Tomador.Endereco.Complemento = t(u"tomadorComplemento");
            n.Tomador.Endereco.Bairro = t(u"tomadorBairro");
            n.Tomador.Endereco.CEP = t(u"tomadorCEP");
            n.Tomador.Endereco.CodigoMunicipio = t(u"tomadorMunicipio");
            n.Tomador.Endereco.UF = t(u"tomadorUF");
            n.Tomador.Endereco.CodigoPais = campos::inteiro(g, u"tomadorPais"_s);
            // Provisional: the service city starts as the taker's and is replaced by
            // `municipioPrestacao` when the note has a `demaisDados` block.
            n.Servico.CodigoMunicipio = n.Tomador.Endereco.CodigoMunicipio;
            n.Tomador.Contato.Email = t(u"tomadorEmail");
        }
    }
    // This block is looked up directly under the note, beside `dadosNFSe` and not inside it.
    if (const TVIVoXmlNode *d = campos::filho(&nfse, u"demaisDados"_s)) {
        auto t = [d](const char16_t *e) { return campos::texto(d, QString::fromUtf16(e)); };
        TValores &v = n.Servico.Valores;
        n.OptanteSimplesNacional = t(u"optanteSimplesNacional") == u"true"_s ? TnfseSimNao::snSim : TnfseSimNao::snNao;
        n.IncentivadorCultural = t(u"incentivoFiscal") == u"true"_s ? TnfseSimNao::snSim : TnfseSimNao::snNao;
        // An absent item leaves the note's current one alone; a present one is normalized before
        // it is stored.
        if (const QString item = t(u"servicoISS"); !item.isEmpty())
            n.Servico.ItemListaServico = TNFSeRClass::NormatizarItemListaServico(item);
        n.Servico.Discriminacao = linhas(t(u"servicoDiscriminacao"));
        n.ValoresNfse.ValorLiquidoNfse = v.ValorServicos = d2(d, u"servicoValor"_s);
        // The chained assignment stores one reading in both places, so the note's result values
        // and the service values agree.
        n.ValoresNfse.BaseCalculo = v.BaseCalculo = d2(d, u"valorBaseCalculo"_s);
        // The system returns the rate as a fraction.
        n.ValoresNfse.Aliquota = v.Aliquota = d2(d, u"aliquota"_s) * *Decimal::parse(u"100");
        n.ValoresNfse.ValorIss = v.ValorIss = d2(d, u"valorISS"_s);
        v.ValorDeducoes = d2(d, u"valorDeducao"_s);
        v.ValorIr = d2(d, u"valorIR"_s);
        v.ValorPis = d2(d, u"valorPIS"_s);
        v.ValorCofins = d2(d, u"valorCOFINS"_s);
        v.ValorCsll = d2(d, u"valorCSLL"_s);
        v.ValorInss = d2(d, u"valorINSS"_s);
        // Only the exact text "false" reads as not withheld; other texts read as withheld.
        v.IssRetido = t(u"ISSRetido") == u"false"_s ? TnfseSituacaoTributaria::stNormal : TnfseSituacaoTributaria::stRetencao;
        // Has to follow the five readings above it. With PIS 6.50, COFINS 30.00, INSS 0, IR 15.00
        // and CSLL 10.00 the sum is 61.50.
        v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
        v.ValorLiquidoNfse = d2(d, u"valorLiquidoNFSe"_s);
        v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
        n.Servico.CodigoMunicipio = t(u"municipioPrestacao");
        // A note the city issued without its incidence city is still the
        // shop's note (read with no city, as any missing element); only a
        // text that is no code makes it unreadable.
        const QString incidencia = t(u"municipioIncidencia");
        bool ok = true;
        // An empty text never reaches toInt, so `ok` stays true and the city becomes 0. A text
        // such as "12x" sets `ok` to false and leads to the exception below.
        n.Servico.MunicipioIncidencia = incidencia.isEmpty() ? 0 : incidencia.toInt(&ok);
        if (!ok)
            throw EVIVoNFSeException(u"O município de incidência da nota (\"%1\") não é um código."_s.arg(incidencia));
        n.OutrasInformacoes = linhas(t(u"outrasInformacoes"));
        n.SituacaoTrib = TSituacaoTrib(TabelaSituacaoTrib().Valor(t(u"ISSDevido")));
        n.OrgaoGerador.CodigoMunicipio = t(u"municipioOrgaoGerador");
        n.OrgaoGerador.Uf = t(u"UFOrgaoGerador");
    }
    // Comes after the blocks above because the city codes of both addresses must already be in the
    // note.
    NomearMunicipio(*this, n, n.Prestador.Endereco);
    NomearMunicipio(*this, n, n.Tomador.Endereco);
    // The link is the note's own.
    CompletarNotaDevolvida(*this, n, {.link = false});
}

namespace {
// Walks from the response root down to the `NFSe` element. Null means that a step was missing:
// LerDocumento then treats the document as an RPS, and lerResposta as a reply without a note.
const TVIVoXmlNode *notaDaResposta(const TVIVoXmlNode &raiz)
{
    const TVIVoXmlNode *n = &raiz;
    for (const QString &passo : {u"ListaDadosNFSeInfo"_s, u"DadosNFSe"_s, u"EspelhoXML"_s, u"NFSe"_s}) {
        // A step that the current node already bears is skipped, so the root may be
        // `ListaDadosNFSeInfo` itself or the element around it.
        if (n->LocalName() == passo)
            continue;
        n = campos::filho(n, passo);
        if (!n)
            return nullptr;
    }
    return n;
}
} // namespace

// Decides the kind of document by its structure: if the path to a returned note exists it is read
// as a note, otherwise as an RPS through the city's table. `tipo` tells the caller which of the
// two it was, and `xmlTratado` receives the text unchanged.
bool TVIVoNFSeProviderISSCambe::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                             TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    // `raiz` belongs to `doc`, which therefore has to stay alive until the reading is done.
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    if (const TVIVoXmlNode *nota = notaDaResposta(raiz)) {
        tipo = TtpXML::txmlNFSe;
        LerNota(*nota, n);
        return true;
    }
    tipo = TtpXML::txmlRPS;
    LerCampos(raiz, TabelaDaCidade(), n);
    n.Servico.Discriminacao.replace(ConfigGeral().QuebradeLinha, u"\r\n"_s);
    return true;
}

// Turns off the client certificate on the SSL object the provider holds, where the setting remains
// after this call; the service identifies the sender by the login in the SOAP header. The last
// argument is the base from which the transport forms both of its namespaces.
std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderISSCambe::CriarTransporte()
{
    const auto &e = Configuracoes().Geral().Emitente;
    m_ssl.UseCertificateHTTP = false;
    return std::make_unique<TransporteISSCambe>(m_ssl, e.WSUser, e.WSSenha(), vx::TextFold::digitsOnly(e.CNPJ),
                                                NameSpaceDoServico(Configuracoes(), *this));
}

// EscreverRps and LerDocumento both get their table here, so a rate sent as a fraction is read
// back as a percentage while the parameter stays the same.
TabelaDeCampos TVIVoNFSeProviderISSCambe::TabelaDaCidade() const
{
    return TabelaDoRps(ConfigGeral().Params.TemParametro(u"Dividir100"_s));
}

// Builds the query by number range or, for other query types, by issue period; both go out under
// the same method. `Metodo` and `ArquivoEnvio` are set only once the input has passed its checks,
// so an early return leaves them as they were.
void TVIVoNFSeProviderISSCambe::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r)
{
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    const QString prestador = u"<dadosPrestador><prestadorCMC>"_s +
                              EscaparValor(vx::TextFold::digitsOnly(Configuracoes().Geral().Emitente.InscMun)) +
                              u"</prestadorCMC></dadosPrestador>"_s;
    if (i.tpConsulta == TtpConsulta::tcPorFaixa) {
        if (!FaixaInformada(r))
            return;
        r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
        r.ArquivoEnvio = u"<servicosTomados>2</servicosTomados><faixaNumero><numeroInicial>"_s + EscaparValor(i.NumeroIniNFSe) +
                         u"</numeroInicial><numeroFinal>"_s + EscaparValor(i.NumeroFinNFSe) +
                         u"</numeroFinal><tipoFaixa>1</tipoFaixa></faixaNumero>"_s + prestador;
        return;
    }
    // A period needs both ends: with one, the system would answer for a
    // period the user never asked for.
    const bool inicio = i.DataInicial.isValid(), fim = i.DataFinal.isValid();
    if (inicio != fim) {
        // The code names the end that is missing: a start date alone gives X116 for the final
        // date, an end date alone gives X115 for the initial one.
        r.Erro(inicio ? u"X116"_s : u"X115"_s,
               inicio ? u"Data Final não informada: a consulta por período precisa das duas datas."_s
                      : u"Data Inicial não informada: a consulta por período precisa das duas datas."_s);
        return;
    }
    r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    // At this point the dates are both present or both absent. With neither, the range element is
    // omitted and the query carries only the provider as its filter.
    const QString faixa = inicio ? u"<faixaData><dataInicial>"_s + i.DataInicial.toString(u"yyyy-MM-dd"_s) +
                                       u"</dataInicial><dataFinal>"_s + i.DataFinal.toString(u"yyyy-MM-dd"_s) +
                                       u"</dataFinal><tipoFaixa>1</tipoFaixa></faixaData>"_s
                                 : QString();
    r.ArquivoEnvio = u"<servicosTomados>2</servicosTomados>"_s + faixa + prestador;
}

// Copies the service's messages into the response. An entry without message text is skipped even
// if it has a code, so empty placeholders do not count as errors.
void TVIVoNFSeProviderISSCambe::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                       const QString &lista, const QString &mensagem)
{
    const TVIVoXmlNode *l = raiz ? campos::filho(raiz, lista) : nullptr;
    for (const TVIVoXmlNode *m : campos::filhos(l, mensagem))
        if (!campos::texto(m, u"Mensagem"_s).isEmpty())
            r.Erro(campos::texto(m, u"Codigo"_s), campos::texto(m, u"Mensagem"_s), campos::texto(m, u"Correcao"_s));
}

// Messages are collected first and do not stop the rest: a reply may bring messages and a note,
// and both are processed. A reply without a note, or whose note has no `identificacaoNFSe`, ends
// there with the list untouched.
void TVIVoNFSeProviderISSCambe::lerResposta(TNFSeWebserviceResponse &r)
{
    TratarRespostaXml(r, [&](const TVIVoXmlNode &raiz) {
        ProcessarMensagemErros(&raiz, r, u"ListaMensagemRetorno"_s, u"MensagemRetorno"_s);
        const TVIVoXmlNode *nota = notaDaResposta(raiz);
        if (!nota || !campos::filho(nota, u"identificacaoNFSe"_s))
            return;
        // The note is read whole first: a note that cannot be read changes
        // neither the response nor the list.
        TNFSe lida;
        // Serves as a trial: the exception LerNota throws for an unreadable city code leaves this
        // block before the list is touched. The contents of `lida` are not used afterwards.
        LerNota(*nota, lida);
        const TVIVoXmlNode *id = campos::filho(nota, u"identificacaoNFSe"_s);
        const QString numero = campos::texto(id, u"numero"_s);
        // The whole response is handed over, not just the `NFSe` element, because notaDaResposta
        // needs the outer elements to find its way. The note is saved after loading, so that the
        // file reflects what was just received.
        TNotaFiscal &alvo = CarregarXmlNfse(NotasOuFalha().FindByNFSe(numero), raiz.OuterXml());
        SalvarXmlNfse(alvo);
        r.NumeroNota = numero;
        r.Link = campos::texto(id, u"linkImpressao"_s).replace(u"&amp;"_s, u"&"_s);
    });
}

// Issuing and querying return the note in the same structure, so both handlers pass their response
// to the same reader.
void TVIVoNFSeProviderISSCambe::TratarRetornoEmitir(TNFSeEmiteResponse &r) { lerResposta(r); }
void TVIVoNFSeProviderISSCambe::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) { lerResposta(r); }

} // namespace vx::nfse
