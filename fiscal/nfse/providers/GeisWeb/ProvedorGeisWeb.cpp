/*
 * Issues, queries and cancels service notes through a SOAP 1.1 service whose messages travel as
 * one escaped string. Preparation methods check the request and build the message, a private
 * transport posts it and unwraps the answer, and the reply methods collect errors and load the
 * returned notes. One field table serves both to write an RPS and to read it back, while a
 * returned note has a reader of its own. The address base and schema namespace are taken from the
 * definition at construction, and the environment and city alias decide the URN and the action.
 */
#include "fiscal/nfse/providers/GeisWeb/ProvedorGeisWeb.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/TransporteNFSe.h"
#include "fiscal/nfse/providers/comum/EnvioDosProprios.h"
#include "fiscal/nfse/providers/comum/EscritorDeUmaTabela.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TextoDoEscritor.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

using R = TnfseRegimeEspecialTributacao;

// A null parent gives null, so lookups can be chained through optional groups without a test at
// each level.
const TVIVoXmlNode *grupo(const TVIVoXmlNode *pai, const QString &nome)
{
    return pai ? pai->Childrens().FindAnyNs(nome) : nullptr;
}
// A decimal comma is accepted: "12,50" is parsed as 12.50. A missing or unreadable value becomes
// zero, so callers cannot tell it from a zero that was sent.
Decimal decimal(const TVIVoXmlNode *pai, const QString &nome)
{
    return Decimal::parse(TextoDoFilho(pai, nome).replace(u',', u'.')).value_or(Decimal());
}
// The text must be day first with four year digits: "05/03/2024" is the fifth of March at
// midnight. Anything else gives an invalid QDateTime, which callers assign over whatever date the
// note had.
QDateTime data(const TVIVoXmlNode *pai, const QString &nome)
{
    const QDate d = QDate::fromString(TextoDoFilho(pai, nome), u"dd/MM/yyyy"_s);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// One accessor returning a reference serves both directions, so a field cannot be written from one
// member and read into another. The const_cast is there because the accessor takes a mutable note;
// the writing side just copies the string out. Optional elements pass 0 as ocorrencia.
template <typename F> CampoDoLeiaute texto(const QString &elemento, int max, F ref, int ocorrencia = 1)
{
    return ValorDe(
        elemento, TVIVoTipoCampo::tcStr, 1, max, ocorrencia,
        [ref](const TNFSe &n, int) { return QVariant(ref(const_cast<TNFSe &>(n))); },
        [ref](TNFSe &n, int, const QVariant &v) { ref(n) = v.toString(); });
}

// The pointer to member plays the part that the accessor plays in texto: the same TValores member
// is the source when writing and the target when reading.
CampoDoLeiaute valor(const QString &elemento, Decimal TValores::*c)
{
    return ValorDe(
        elemento, TVIVoTipoCampo::tcDe2, 1, 13, 1, [c](const TNFSe &n, int) { return QVariant::fromValue(n.Servico.Valores.*c); },
        [c](TNFSe &n, int, const QVariant &v) { n.Servico.Valores.*c = DecimalLido(v); });
}

// The system's wire: the message escaped into the operation's one string
// parameter, the city's namespace URN and SOAPAction, the reply's string
// read back as the message.
class TransporteGeisWeb : public ITransporteNFSe
{
public:
    // The action prefix must already end in its separator, since Enviar appends the operation name
    // directly to it.
    TransporteGeisWeb(vx::dfe::TDFeSSL &ssl, QString nameSpace, QString acao)
        : m_ssl(ssl), m_nameSpace(std::move(nameSpace)), m_acao(std::move(acao))
    {
    }
    // The operation name is used four ways: as the "geis:" element, as its string parameter, as
    // the end of the action, and with "Resposta" added as the name looked for in the reply. An
    // answer without that element raises an exception.
    QString Enviar(const ChamadaNFSe &c) override
    {
        const QString op = c.Operacao;
        DadosDoFio d;
        // The string is escaped once, "&" included: the system reads it back
        // with one unescape, so a name with "&" arrives as the RPS had it.
        d.Mensagem = u"<geis:"_s + op + u" soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><"_s + op +
                     u" xsi:type=\"xsd:string\">"_s + EscaparValor(c.Mensagem) + u"</"_s + op + u"></geis:"_s + op + u'>';
        d.Acao = m_acao + op;
        // These declarations bind the xsi, xsd and geis prefixes used in the message above. The
        // URN goes into an attribute, hence the escaping.
        d.NameSpaces = {u"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""_s,
                        u"xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""_s,
                        u"xmlns:geis=\""_s + EscaparValor(m_nameSpace) + u'"'};
        PostarSoap11(m_ssl, d, c.URL, m_envio, m_retorno);
        // The nodes below point into this document, so it has to live until the content has been
        // copied into the returned string.
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(ExtrairConteudoBody(TFormaDoFio::Soap11, m_retorno));
        const QString resposta = op + u"Resposta"_s;
        const TVIVoXmlNode *externo = doc.Root();
        // The response element holds a child of the same name. For an operation "X" the path is
        // XResposta/XResposta, and the outer one may be the parsed root itself or a child of it,
        // so both positions are tried before the inner one is looked up.
        if (externo && externo->LocalName() != resposta)
            externo = externo->Childrens().FindAnyNs(resposta);
        const TVIVoXmlNode *interno = externo ? externo->Childrens().FindAnyNs(resposta) : nullptr;
        if (!interno)
            throw EVIVoNFSeException(u"A resposta do webservice não trouxe o elemento %1."_s.arg(resposta));
        // A reply may carry the answer as real elements instead of an escaped string. One child
        // element is enough to take the inner XML as it stands; reading it as text would lose the
        // markup.
        for (const auto &f : interno->Childrens())
            if (f->NodeType() == vx::dfe::TVIVoXmlNodeType::ntElement)
                return interno->InnerXml().trimmed();
        // The string, unescaped once by the parser; the letters some servers
        // send as HTML entities become letters.
        return LetrasDasEntidades(interno->Content()).trimmed();
    }

private:
    // Borrowed, not owned: the TDFeSSL passed in must outlive the transport.
    vx::dfe::TDFeSSL &m_ssl;
    QString m_nameSpace, m_acao;
};

// Writes the RPS from the provider's field table and adds the tax-reform group, which the table
// does not describe.
class TNFSeW_GeisWeb : public TNFSeWDeUmaTabela
{
public:
    TNFSeW_GeisWeb(TVIVoNFSeXProvider &p, TNFSe &n, QString xmlns, QString quebra)
        : TNFSeWDeUmaTabela(p, n), m_xmlns(std::move(xmlns)), m_quebra(std::move(quebra))
    {
    }
    bool GerarXml() override
    {
        // Set before GerarDaTabela is called, because the callback passed to it writes the IBSCBS
        // group with the inherited GerarXMLIBSCBSDPS. Moving these below the call would leave them
        // without effect on that group.
        NrOcorrfinNFSe = NrOcorrindFinal = NrOcorrcIndOp = NrOcorrtpOper = NrOcorrindDest = NrOcorrCST =
            NrOcorrcCredPres = NrOcorrCSTReg = -1;
        GerarDest = GerarImovel = GerargReeRepRes = GerargDif = false;
        return GerarDaTabela(
            u"Rps"_s, m_xmlns, TVIVoNFSeProviderGeisWeb::TabelaDoRps(m_quebra), NFSe, [&](vx::dfe::TVIVoXmlNode &raiz) {
                // A note with no CST chosen gets no IBSCBS group at all, rather than an empty one.
                // When present it is appended to the root after the table's own fields.
                if (NFSe.IBSCBS.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum)
                    raiz.AppendChild(GerarXMLIBSCBSDPS(NFSe.IBSCBS));
            });
    }

private:
    QString m_xmlns, m_quebra;
};

// The reader of the tax-reform group, which the kit's base class carries.
class TNFSeR_GeisWeb : public TNFSeRClass
{
public:
    using TNFSeRClass::TNFSeRClass;
    // Gives LerDocumento one call for both kinds of document. Without the group the note's IBSCBS
    // data is left untouched.
    void LerIBSCBS(const TVIVoXmlNode *raiz)
    {
        if (const TVIVoXmlNode *g = grupo(raiz, u"IBSCBS"_s))
            LerXMLIBSCBSDPS(g, NFSe.IBSCBS);
    }
};

} // namespace

TVIVoNFSeProviderGeisWeb::TVIVoNFSeProviderGeisWeb(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDaLinha(c, ssl, d, DefinicaoPadrao())
{
    // The same fallback as in the base class call is worked out again here, because the system's
    // address and the schema namespace are needed as members. Both are trimmed, as they are joined
    // into the URN and the xmlns attributes without further treatment.
    const vx::IniFile def = DefinicaoOuPadrao(d, DefinicaoPadrao());
    m_base = def.value(u"Geral"_s, u"EnderecoDoSistema"_s).trimmed();
    m_nsSchema = def.value(u"XmlRps"_s, u"xmlns"_s).trimmed();
    ConfigGeral().Identificador.clear();
    // These settings come after the base constructor has loaded the definition, so they prevail
    // over what it set.
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigMsgDados.UsarNumLoteConsLote = true;
}

// The system's address and its schema namespace are deployment data: a
// definition file of the class with its own values replaces these.
QString TVIVoNFSeProviderGeisWeb::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderGeisWeb"));
}

void TVIVoNFSeProviderGeisWeb::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderGeisWeb>(u"TVIVoNFSeProviderGeisWeb"_s);
}

// The first list is for writing and the second for reading. retImune is written as "4" and "4" is
// read back as retImune; an empty text reads as retNenhum, which has no code to be written. A new
// regime needs an entry in both lists and a line in RegimeEspecialTributacaoDescricao.
const TabelaDeCodigos &TVIVoNFSeProviderGeisWeb::TabelaRegime()
{
    static const TabelaDeCodigos t{
        {{int(R::retSimplesNacional), u"1"_s}, {int(R::retMicroempresarioIndividual), u"2"_s}, {int(R::retImune), u"4"_s},
         {int(R::retOutros), u"6"_s}},
        {{u""_s, int(R::retNenhum)}, {u"1"_s, int(R::retSimplesNacional)}, {u"2"_s, int(R::retMicroempresarioIndividual)},
         {u"4"_s, int(R::retImune)}, {u"6"_s, int(R::retOutros)}}};
    return t;
}

// The numbers in these texts repeat the codes of TabelaRegime and have to change along with them.
// A regime without a code has an empty description.
QString TVIVoNFSeProviderGeisWeb::RegimeEspecialTributacaoDescricao(R r) const
{
    switch (r) {
    case R::retSimplesNacional: return u"1 - Simples Nacional"_s;
    case R::retMicroempresarioIndividual: return u"2 - Microempresário Individual (MEI)"_s;
    case R::retImune: return u"4 - Imune"_s;
    case R::retOutros: return u"6 - Outros/Sem Vinculo"_s;
    default: return {};
    }
}

QString TVIVoNFSeProviderGeisWeb::RegimeEspecialTributacaoToStr(R t) const { return TabelaRegime().Texto(int(t)); }

// The text is trimmed first, so " 4 " is still retImune, and ok tells whether the table had it.
R TVIVoNFSeProviderGeisWeb::StrToRegimeEspecialTributacao(bool &ok, QStringView s) const
{
    // A text outside the table is no regime the note has: none, not the
    // Simples Nacional.
    return R(TabelaRegime().Valor(s.trimmed(), &ok));
}

// Builds the table used by TNFSeW_GeisWeb to write and by LerDocumento to read a document whose
// root is not "Nfse". A changed element name or limit therefore affects both directions. The
// line-break marker is copied into the reading lambda, since the table is used after this function
// has returned.
TabelaDeCampos TVIVoNFSeProviderGeisWeb::TabelaDoRps(const QString &quebra)
{
    using T = TVIVoTipoCampo;
    using V = TValores;
    // The number is handled as an integer in both directions, so leading zeros do not survive: a
    // "0012" in the XML is read into the note as "12".
    CampoDoLeiaute numero = ValorDe(
        u"NumeroRps"_s, T::tcInt, 1, 8, 1,
        [](const TNFSe &n, int) { return QVariant(InteiroDoCampo(n.IdentificacaoRps.Numero, u"NumeroRps"_s)); },
        [](TNFSe &n, int, const QVariant &v) { n.IdentificacaoRps.Numero = QString::number(v.toLongLong()); });
    // An invalid date is written as an empty text. When reading, a date that does not parse leaves
    // the note's own date alone, unlike the data() helper, which would give an invalid one.
    CampoDoLeiaute emissao = ValorDe(
        u"DataEmissao"_s, T::tcStr, 1, 10, 1,
        [](const TNFSe &n, int) { return QVariant(n.DataEmissao.isValid() ? n.DataEmissao.toString(u"dd/MM/yyyy"_s) : QString()); },
        [](TNFSe &n, int, const QVariant &v) {
            const QDate d = QDate::fromString(v.toString(), u"dd/MM/yyyy"_s);
            if (d.isValid())
                n.DataEmissao = QDateTime(d, QTime(0, 0));
        });
    // The dot of the service item is dropped to fit the four characters: "14.01" goes as "1401".
    // Reading does not put it back, so the note then holds "1401".
    CampoDoLeiaute codigoServico = ValorDe(
        u"CodigoServico"_s, T::tcStr, 1, 4, 1,
        [](const TNFSe &n, int) { return QVariant(vx::TextFold::digitsOnly(n.Servico.ItemListaServico)); },
        [](TNFSe &n, int, const QVariant &v) { n.Servico.ItemListaServico = v.toString(); });
    CampoDoLeiaute lancamento = ValorDe(
        u"TipoLancamento"_s, T::tcStr, 1, 1, 1,
        [](const TNFSe &n, int) { return QVariant(TipoLancamentoToStr(n.Servico.TipoLancamento)); },
        [](TNFSe &n, int, const QVariant &v) {
            // A code the conversion does not know keeps the note's current value instead of
            // storing whatever came back with ok false.
            bool ok = false;
            const TTipoLancamento t = StrToTipoLancamento(ok, v.toString());
            if (ok)
                n.Servico.TipoLancamento = t;
        });
    // When read, the configured marker becomes a real line break: with "|" as the marker, "a|b"
    // becomes two lines. With no marker configured the text is kept as it came.
    CampoDoLeiaute discriminacao = ValorDe(
        u"Discriminacao"_s, T::tcStr, 1, 1500, 1, [](const TNFSe &n, int) { return QVariant(n.Servico.Discriminacao); },
        [quebra](TNFSe &n, int, const QVariant &v) {
            QString t = v.toString();
            n.Servico.Discriminacao = quebra.isEmpty() ? t : t.replace(quebra, u"\r\n"_s);
        });
    CampoDoLeiaute regime = Codigo(
        u"Regime"_s, 1, 1, 1, TabelaRegime(), [](const TNFSe &n) { return int(n.RegimeEspecialTributacao); },
        [](TNFSe &n, int v) { n.RegimeEspecialTributacao = R(v); });
    // The reason for having no NIF is optional. A note that does not state one yields an empty
    // text here instead of the code of the "not informed" value.
    CampoDoLeiaute naoNif = ValorDe(
        u"NaoNIF"_s, T::tcStr, 1, 1, 0,
        [](const TNFSe &n, int) {
            return QVariant(n.Tomador.IdentificacaoTomador.cNaoNIF == TNaoNIF::tnnNaoInformado
                                ? QString()
                                : NaoNIFToStr(n.Tomador.IdentificacaoTomador.cNaoNIF));
        },
        [](TNFSe &n, int, const QVariant &v) {
            bool ok = false;
            const TNaoNIF x = StrToNaoNIF(ok, v.toString());
            if (ok)
                n.Tomador.IdentificacaoTomador.cNaoNIF = x;
        });
    // Some elements take their value from a place their name does not suggest: "Cidade" carries
    // the taker's municipality code, and "OrgaoGerador" is filled from the provider's address, not
    // from the note's own OrgaoGerador.
    return {
        Grupo(u"IdentificacaoRps"_s, {numero}),
        emissao,
        Grupo(u"Servico"_s,
              {Grupo(u"Valores"_s, {valor(u"ValorServicos"_s, &V::ValorServicos), valor(u"BaseCalculo"_s, &V::BaseCalculo),
                                    valor(u"Aliquota"_s, &V::Aliquota)}),
               codigoServico, lancamento, discriminacao,
               texto(u"MunicipioPrestacaoServico"_s, 100, [](TNFSe &n) -> QString & { return n.Servico.MunicipioPrestacaoServico; })}),
        Grupo(u"PrestadorServico"_s,
              {Grupo(u"IdentificacaoPrestador"_s,
                     {texto(u"CnpjCpf"_s, 14, [](TNFSe &n) -> QString & { return n.Prestador.IdentificacaoPrestador.CpfCnpj; }),
                      texto(u"InscricaoMunicipal"_s, 16,
                            [](TNFSe &n) -> QString & { return n.Prestador.IdentificacaoPrestador.InscricaoMunicipal; }),
                      regime})}),
        Grupo(u"TomadorServico"_s,
              {Grupo(u"IdentificacaoTomador"_s,
                     {texto(u"CnpjCpf"_s, 14, [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; }),
                      texto(u"NIF"_s, 40, [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.Nif; }, 0), naoNif}),
               texto(u"RazaoSocial"_s, 100, [](TNFSe &n) -> QString & { return n.Tomador.RazaoSocial; }),
               Grupo(u"Endereco"_s,
                     {texto(u"Rua"_s, 60, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
                      texto(u"Numero"_s, 10, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Numero; }),
                      texto(u"Bairro"_s, 50, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Bairro; }),
                      texto(u"Cidade"_s, 40, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.CodigoMunicipio; }),
                      texto(u"Estado"_s, 2, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.UF; }),
                      texto(u"Cep"_s, 11, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.CEP; }),
                      texto(u"Pais"_s, 11, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.xPais; }, 0),
                      texto(u"Telefone"_s, 11, [](TNFSe &n) -> QString & { return n.Tomador.Contato.Telefone; }, 0),
                      texto(u"Email"_s, 100, [](TNFSe &n) -> QString & { return n.Tomador.Contato.Email; }, 0)})}),
        Grupo(u"OrgaoGerador"_s,
              {texto(u"CodigoMunicipio"_s, 10, [](TNFSe &n) -> QString & { return n.Prestador.Endereco.CodigoMunicipio; }),
               texto(u"Uf"_s, 2, [](TNFSe &n) -> QString & { return n.Prestador.Endereco.UF; })}),
        Grupo(u"OutrosImpostos"_s,
              {valor(u"Pis"_s, &V::ValorPis), valor(u"Cofins"_s, &V::ValorCofins), valor(u"Csll"_s, &V::ValorCsll),
               valor(u"Irrf"_s, &V::ValorIr), valor(u"Inss"_s, &V::ValorInss)}),
        texto(u"NCM"_s, 10, [](TNFSe &n) -> QString & { return n.Servico.CodigoNCM; }, 0),
        texto(u"NBS"_s, 10, [](TNFSe &n) -> QString & { return n.Servico.CodigoNBS; }, 0),
    };
}

// The const_cast is needed because the configuration is reached through a non-const accessor;
// nothing is changed through it. The environment is read at each call, so a later switch is
// noticed here.
bool TVIVoNFSeProviderGeisWeb::producao() const
{
    return const_cast<TVIVoNFSeProviderGeisWeb *>(this)->Configuracoes().WebServices().Ambiente ==
           vx::dfe::TVIVoTipoAmbiente::taProducao;
}

QString TVIVoNFSeProviderGeisWeb::AliasCidade() const { return ConfigGeral().Params.ValorParametro(u"AliasCidade"_s).trimmed(); }

// Production has a path per city, so an alias "abc" gives "producao/abc". Other environments share
// one model path and ignore the alias, which is why conferir demands it in production alone.
QString TVIVoNFSeProviderGeisWeb::CaminhoDoAmbiente() const
{
    return producao() ? u"producao/"_s + AliasCidade() : u"homologacao/modelo"_s;
}

// With a base of "host" and an alias of "abc", production gives
// "urn:host/producao/abc/webservice/GeisWebServiceImpl.php". The text is built anew at each call
// from the current environment.
QString TVIVoNFSeProviderGeisWeb::NameSpace() const
{
    return u"urn:"_s + m_base + u"/"_s + CaminhoDoAmbiente() + u"/webservice/GeisWebServiceImpl.php"_s;
}

// The "#" closes the prefix to which the transport adds the operation name, as in
// "...GeisWebServiceImpl.php#X".
QString TVIVoNFSeProviderGeisWeb::SoapAction() const { return NameSpace() + u'#'; }

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderGeisWeb::CriarTransporte()
{
    // The certificate choice is copied to the shared SSL object before the transport can post.
    // Namespace and action are fixed in the transport at this moment; a later change of
    // environment needs a new one.
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    return std::make_unique<TransporteGeisWeb>(m_ssl, NameSpace(), SoapAction());
}

bool TVIVoNFSeProviderGeisWeb::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    // The writer takes a note it may change, so it works on a copy and the caller's note stays as
    // it was.
    TNFSe copia = nfse;
    TNFSeW_GeisWeb w(*this, copia, m_nsSchema, ConfigGeral().QuebradeLinha);
    w.Opcoes().QuebraLinha = ConfigGeral().QuebradeLinha;
    return TextoDoEscritor(w, xml, alertas);
}

// Replaces the root tag of a written RPS by one that has just the schema namespace, dropping any
// prefix and other attributes. '<x:Rps a="1">body</x:Rps>' becomes an Rps with the same body. The
// pattern is greedy, so the content runs up to the last closing tag, and the dot option lets it
// span lines.
QString TVIVoNFSeProviderGeisWeb::PrepararRpsParaLote(const QString &xml) const
{
    static const QRegularExpression rps(u"<(?:[\\w.-]+:)?Rps(?:\\s[^>]*)?>(.*)</(?:[\\w.-]+:)?Rps>"_s,
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
    return u"<Rps xmlns=\""_s + EscaparValor(m_nsSchema) + u"\">"_s + rps.match(xml).captured(1) + u"</Rps>"_s;
}

// Fills a note from either kind of document and reports which one it was. Any root but "Nfse" is
// read through the RPS table and returns early; a returned note has other elements, such as the
// tax due and the verification code, and is read by hand below. A missing group skips its block,
// while a missing element inside a present group clears its field.
bool TVIVoNFSeProviderGeisWeb::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                            TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    TNFSeR_GeisWeb leitor(*this, n);
    leitor.CarregarIniParamsTab(true); // the services' descriptions
    const QString quebra = ConfigGeral().QuebradeLinha;
    // The kind comes from the root, never from a word inside a text.
    if (raiz.LocalName() != u"Nfse"_s) {
        tipo = TtpXML::txmlRPS;
        LerCampos(raiz, TabelaDoRps(quebra), n);
        leitor.LerIBSCBS(&raiz);
        return true;
    }
    tipo = TtpXML::txmlNFSe;
    const TVIVoXmlNode *r = &raiz;
    const TVIVoXmlNode *id = grupo(r, u"IdentificacaoNfse"_s);
    // "Numero" is preferred, with "NumeroNfse" as the fallback name for the same number.
    n.Numero = TextoDoFilho(id, u"Numero"_s).isEmpty() ? TextoDoFilho(id, u"NumeroNfse"_s) : TextoDoFilho(id, u"Numero"_s);
    n.CodigoVerificacao = TextoDoFilho(id, u"CodigoVerificacao"_s);
    // The RPS number may stand in either identification group. The later one, IdentificacaoRps,
    // wins when both are filled, and when neither is, the number already in the note is kept, so a
    // loaded RPS does not lose its identity.
    if (!TextoDoFilho(id, u"NumeroRps"_s).isEmpty())
        n.IdentificacaoRps.Numero = TextoDoFilho(id, u"NumeroRps"_s);
    if (const TVIVoXmlNode *i = grupo(r, u"IdentificacaoRps"_s); i && !TextoDoFilho(i, u"NumeroRps"_s).isEmpty())
        n.IdentificacaoRps.Numero = TextoDoFilho(i, u"NumeroRps"_s);
    n.DataEmissao = data(r, u"DataEmissao"_s);
    n.dhRecebimento = data(r, u"DataLancamento"_s);
    n.Competencia = data(r, u"Competencia"_s);
    bool ok = false;
    // The ok flag is not consulted: an unknown or missing regime is meant to become none.
    n.RegimeEspecialTributacao = StrToRegimeEspecialTributacao(ok, TextoDoFilho(r, u"Regime"_s));
    TValores &v = n.Servico.Valores;
    if (const TVIVoXmlNode *s = grupo(r, u"Servico"_s)) {
        const TVIVoXmlNode *vs = grupo(s, u"Valores"_s);
        v.ValorServicos = decimal(vs, u"ValorServicos"_s);
        v.BaseCalculo = decimal(vs, u"BaseCalculo"_s);
        v.Aliquota = decimal(vs, u"Aliquota"_s);
        v.ValorIss = decimal(vs, u"IssDevido"_s);
        v.ValorIssRetido = decimal(vs, u"IssRetido"_s);
        v.ValorLiquidoNfse = v.ValorServicos - v.ValorInss - v.ValorIssRetido;
        v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
        // The reply has a single service code, which fills both the list item and the municipal
        // code, and so does its description. The lookup relies on the parameters loaded by
        // CarregarIniParamsTab above.
        n.Servico.ItemListaServico = n.Servico.CodigoTributacaoMunicipio = TextoDoFilho(s, u"CodigoServico"_s);
        n.Servico.xItemListaServico = n.Servico.xCodigoTributacaoMunicipio =
            leitor.ObterDescricaoServico(n.Servico.ItemListaServico);
        QString d = TextoDoFilho(s, u"Discriminacao"_s);
        // Markers become line breaks before LerDiscriminacaoComItens gets the text, so it works on
        // the restored lines.
        n.Servico.Discriminacao = quebra.isEmpty() ? d : d.replace(quebra, u"\r\n"_s);
        leitor.LerDiscriminacaoComItens(n.Servico.Discriminacao);
        n.Servico.CodigoMunicipio = TextoDoFilho(s, u"MunicipioPrestacaoServico"_s);
        bool lido = false;
        const TTipoLancamento t = StrToTipoLancamento(lido, TextoDoFilho(s, u"TipoLancamento"_s));
        if (lido)
            n.Servico.TipoLancamento = t;
        // The status comes from the kind of entry: a cancelled entry makes the note cancelled, and
        // any other or unreadable one makes it normal. Without a Servico group the status is not
        // touched.
        n.SituacaoNfse = lido && t == TTipoLancamento::tlCancelado ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
    }
    if (const TVIVoXmlNode *p = grupo(r, u"PrestadorServico"_s)) {
        const TVIVoXmlNode *i = grupo(p, u"IdentificacaoPrestador"_s);
        n.Prestador.IdentificacaoPrestador.CpfCnpj = TextoDoFilho(i, u"CnpjCpf"_s);
        n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = TextoDoFilho(i, u"InscricaoMunicipal"_s);
        n.Prestador.RazaoSocial = TextoDoFilho(p, u"RazaoSocial"_s);
        const TVIVoXmlNode *e = grupo(p, u"Endereco"_s);
        n.Prestador.Endereco.Endereco = TextoDoFilho(e, u"Rua"_s);
        n.Prestador.Endereco.Numero = TextoDoFilho(e, u"Numero"_s);
        n.Prestador.Endereco.Bairro = TextoDoFilho(e, u"Bairro"_s);
        n.Prestador.Endereco.xMunicipio = TextoDoFilho(e, u"Cidade"_s);
        n.Prestador.Endereco.UF = TextoDoFilho(e, u"Estado"_s);
        n.Prestador.Endereco.CEP = TextoDoFilho(e, u"Cep"_s);
        const TVIVoXmlNode *c = grupo(p, u"Contato"_s);
        n.Prestador.Contato.Telefone = TextoDoFilho(c, u"Telefone"_s);
        n.Prestador.Contato.Email = TextoDoFilho(c, u"Email"_s);
    }
    if (const TVIVoXmlNode *t = grupo(r, u"TomadorServico"_s)) {
        n.Tomador.IdentificacaoTomador.CpfCnpj = TextoDoFilho(grupo(t, u"IdentificacaoTomador"_s), u"CnpjCpf"_s);
        n.Tomador.RazaoSocial = TextoDoFilho(t, u"RazaoSocial"_s);
        const TVIVoXmlNode *e = grupo(t, u"Endereco"_s);
        n.Tomador.Endereco.Endereco = TextoDoFilho(e, u"Rua"_s);
        n.Tomador.Endereco.Numero = TextoDoFilho(e, u"Numero"_s);
        n.Tomador.Endereco.Bairro = TextoDoFilho(e, u"Bairro"_s);
        n.Tomador.Endereco.xMunicipio = vx::TextFold::digitsOnly(TextoDoFilho(e, u"Cidade"_s));
        n.Tomador.Endereco.UF = TextoDoFilho(e, u"Estado"_s);
        n.Tomador.Endereco.CEP = TextoDoFilho(e, u"Cep"_s);
    }
    if (const TVIVoXmlNode *o = grupo(r, u"OrgaoGerador"_s)) {
        n.OrgaoGerador.CodigoMunicipio = TextoDoFilho(o, u"CodigoMunicipio"_s);
        n.OrgaoGerador.Uf = TextoDoFilho(o, u"Uf"_s);
    }
    if (const TVIVoXmlNode *o = grupo(r, u"OutrosImpostos"_s)) {
        v.ValorPis = decimal(o, u"Pis"_s);
        v.ValorCofins = decimal(o, u"Cofins"_s);
        v.ValorCsll = decimal(o, u"Csll"_s);
        v.ValorIr = decimal(o, u"Irrf"_s);
        v.ValorInss = decimal(o, u"Inss"_s);
        // The sum must follow the five readings above. With 6.50, 30.00, 10.00, 15.00 and no Inss,
        // the federal withholdings are 61.50.
        v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorCsll + v.ValorIr + v.ValorInss;
    }
    n.Servico.CodigoNCM = TextoDoFilho(r, u"NCM"_s);
    n.Servico.CodigoNBS = TextoDoFilho(r, u"NBS"_s);
    leitor.LerIBSCBS(r);
    // The parser has already removed one level of escaping. A link that was escaped twice still
    // shows "a=1&amp;b=2" here and becomes "a=1&b=2"; one escaped once has nothing left to
    // replace, unless its text holds that sequence.
    n.Link = TextoDoFilho(r, u"LinkConsulta"_s).replace(u"&amp;"_s, u"&"_s);
    return true;
}

// The issuer's number without punctuation: "11.222.333/0001-81" gives "11222333000181". Having
// digits alone, it goes into the messages without escaping.
QString TVIVoNFSeProviderGeisWeb::cnpj() const
{
    return vx::TextFold::digitsOnly(const_cast<TVIVoNFSeProviderGeisWeb *>(this)->Configuracoes().Geral().Emitente.CNPJ);
}

// Common gate of the requests, called before the message is built. It returns false just for a
// production city without an alias, since the URN would lack its city part. An uninstalled schema
// is no obstacle: validation is switched off and an alert is added.
bool TVIVoNFSeProviderGeisWeb::conferir(TNFSeWebserviceResponse &r, const QString &schema)
{
    if (producao() && AliasCidade().isEmpty()) {
        r.Erro(u"X140"_s, u"A cidade %1 não tem o parâmetro AliasCidade do GeisWeb na tabela de cidades: confira a "
                          u"configuração do município."_s.arg(ConfigGeral().CodIBGE));
        return false;
    }
    const QString arquivo = GetSchemaPath() + schema;
    // Decided afresh for each request, as each has its own schema file. One missing file does not
    // keep validation off for the next request.
    ConfigSchemas.Validar = QFileInfo::exists(arquivo);
    if (!ConfigSchemas.Validar)
        r.Alertas.append({u"X800"_s,
                          u"Schema %1 não instalado: a mensagem foi conferida pelas regras do leiaute."_s.arg(arquivo),
                          QString()});
    return true;
}

void TVIVoNFSeProviderGeisWeb::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // The base preparation runs after the check because the check sets whether the schema is
    // validated. If it fails, nothing is built and the error is already in r.
    if (conferir(r, u"envio_lote_rps.xsd"_s))
        TVIVoNFSeProviderProprio::PrepararEmitir(r);
}

void TVIVoNFSeProviderGeisWeb::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &p)
{
    // The batch number is free text and is escaped, whereas p.Xml already holds the RPS elements
    // as markup and is inserted as it is; escaping it would turn them into text.
    r.ArquivoEnvio = u"<EnviaLoteRps xmlns=\""_s + EscaparValor(m_nsSchema) + u"\"><CnpjCpf>"_s + cnpj() +
                     u"</CnpjCpf><NumeroLote>"_s + EscaparValor(r.NumeroLote) + u"</NumeroLote>"_s + p.Xml +
                     u"</EnviaLoteRps>"_s;
}

// Reads the messages that are direct children of the root. "Erro" supplies the code and "Status"
// the description, so a message with Erro "12" and Status "texto" is recorded as error 12 with
// that text. A null root adds nothing.
void TVIVoNFSeProviderGeisWeb::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                      const QString &, const QString &mensagem)
{
    if (!raiz)
        return;
    for (const TVIVoXmlNode *m : raiz->Childrens().FindAllAnyNs(mensagem))
        r.Erro(TextoDoFilho(m, u"Erro"_s), TextoDoFilho(m, u"Status"_s));
}

// Shared frame of the reply methods: the service's own messages are recorded first and ler then
// runs whether or not there were any. A refused request can therefore end with both the service's
// message and the "nothing returned" error of the reader.
void TVIVoNFSeProviderGeisWeb::tratar(TNFSeWebserviceResponse &r, const std::function<void(const TVIVoXmlNode &)> &ler)
{
    TratarRespostaXml(r, [&](const TVIVoXmlNode &raiz) {
        ProcessarMensagemErros(&raiz, r, {}, u"Msg"_s);
        ler(raiz);
    });
}

// Loads and saves the notes found directly under the root in the named element. With none found,
// the given code and message are recorded and nothing is saved.
void TVIVoNFSeProviderGeisWeb::lerNotas(TNFSeWebserviceResponse &r, const TVIVoXmlNode &raiz, const QString &elemento,
                                        const QString &codigo, const QString &mensagem)
{
    const auto notas = raiz.Childrens().FindAllAnyNs(elemento);
    if (notas.empty()) {
        r.Erro(codigo, mensagem);
        return;
    }
    for (const TVIVoXmlNode *n : notas) {
        // The RPS number ties a returned note to one already in the component's list. It is looked
        // for in the two groups where it may stand; without it there is no search and a null note
        // is passed on to CarregarXmlNfse.
        QString rps = TextoDoFilho(grupo(n, u"IdentificacaoNfse"_s), u"NumeroRps"_s);
        if (rps.isEmpty())
            rps = TextoDoFilho(grupo(n, u"IdentificacaoRps"_s), u"NumeroRps"_s);
        TNotaFiscal *nota = rps.isEmpty() ? nullptr : NotasOuFalha().FindByRps(rps);
        SalvarXmlNfse(CarregarXmlNfse(nota, n->OuterXml()));
    }
}

void TVIVoNFSeProviderGeisWeb::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    // The response has room for one note's data, so with several notes in the batch it ends up
    // with the data of the last, while each identified note is loaded and saved on its own.
    tratar(r, [&](const TVIVoXmlNode &raiz) {
        const auto notas = raiz.Childrens().FindAllAnyNs(u"Nfse"_s);
        if (notas.empty()) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        for (const TVIVoXmlNode *n : notas) {
            r.Data = data(n, u"DataLancamento"_s);
            r.Link = TextoDoFilho(n, u"LinkConsulta"_s).replace(u"&amp;"_s, u"&"_s);
            const TVIVoXmlNode *id = grupo(n, u"IdentificacaoNfse"_s);
            // Without its identification a note has neither number nor verification code, so it is
            // passed over and the loop goes on to the next.
            if (!id)
                continue;
            r.NumeroRps = TextoDoFilho(id, u"NumeroRps"_s);
            r.NumeroNota = TextoDoFilho(id, u"NumeroNfse"_s);
            // The response has a code of its own beside the base's;
            // both tell the same.
            r.CodigoVerificacao = r.TNFSeWebserviceResponse::CodigoVerificacao = TextoDoFilho(id, u"CodigoVerificacao"_s);
            TNotaFiscal *nota = r.NumeroRps.isEmpty() ? nullptr : NotasOuFalha().FindByRps(r.NumeroRps);
            TNotaFiscal &carregada = CarregarXmlNfse(nota, n->OuterXml());
            // Number and code are set again after loading, so the saved note agrees with what the
            // response reports. This has to come before SalvarXmlNfse.
            carregada.NFSe().Numero = r.NumeroNota;
            carregada.NFSe().CodigoVerificacao = r.CodigoVerificacao;
            SalvarXmlNfse(carregada);
        }
    });
}

void TVIVoNFSeProviderGeisWeb::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    // The missing number is refused before conferir runs, so such a request adds no schema alert.
    if (r.NumeroLote.trimmed().isEmpty()) {
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
        return;
    }
    if (!conferir(r, u"consulta_lote_rps.xsd"_s))
        return;
    // The issuer's number goes twice, once as the sender and once as the provider whose batch is
    // asked for. The cancellation and the query by number do the same.
    r.ArquivoEnvio = u"<ConsultaLoteRps><CnpjCpf>"_s + cnpj() + u"</CnpjCpf><Consulta><CnpjCpfPrestador>"_s + cnpj() +
                     u"</CnpjCpfPrestador><NumeroLote>"_s + EscaparValor(r.NumeroLote.trimmed()) +
                     u"</NumeroLote></Consulta></ConsultaLoteRps>"_s;
}

void TVIVoNFSeProviderGeisWeb::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    // The batch query's answer lists its items as "Rps", not "Nfse", hence the different element
    // and error code passed to lerNotas.
    tratar(r, [&](const TVIVoXmlNode &raiz) { lerNotas(r, raiz, u"Rps"_s, u"X208"_s, u"Não foi retornado nenhum Rps."_s); });
}

// Asks for one note or for a range, choosing the filter by which fields are filled. The first
// number is required, and the page requested goes along in the message.
void TVIVoNFSeProviderGeisWeb::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    TInfConsultaNFSe &i = r.InfConsultaNFSe;
    if (i.NumeroIniNFSe.trimmed().isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    if (!conferir(r, u"consulta_nfse.xsd"_s))
        return;
    const QString primeiro = vx::TextFold::digitsOnly(i.NumeroIniNFSe);
    // A range with equal ends is a single note: 15 to 15 is sent as NumeroNfse 15, while 10 to 20
    // goes as NumeroInicial 10 and NumeroFinal 20. The comparison is on digits, and the final
    // number is cleared in the request itself, so the caller sees the change.
    if (primeiro == vx::TextFold::digitsOnly(i.NumeroFinNFSe))
        i.NumeroFinNFSe.clear();
    const QString ultimo = vx::TextFold::digitsOnly(i.NumeroFinNFSe);
    const bool semDatas = !i.DataInicial.isValid() && !i.DataFinal.isValid();
    // Writes an element even when it has no value. The three filters below rely on this to send
    // the same five elements in the same order, leaving the unused ones empty. The values are
    // digits or formatted dates, so nothing needs escaping.
    auto e = [](const QString &nome, const QString &valor = {}) {
        return u"<"_s + nome + u">"_s + valor + u"</"_s + nome + u">"_s;
    };
    // Dates in this filter go year first, "2024-03-05", unlike the day-first dates of the RPS and
    // of the returned notes.
    QString filtro;
    if (!primeiro.isEmpty() && ultimo.isEmpty() && semDatas)
        filtro = e(u"NumeroNfse"_s, primeiro) + e(u"DtInicial"_s) + e(u"DtFinal"_s) + e(u"NumeroInicial"_s) + e(u"NumeroFinal"_s);
    else if (!primeiro.isEmpty() && !ultimo.isEmpty() && semDatas)
        filtro = e(u"NumeroNfse"_s) + e(u"DtInicial"_s) + e(u"DtFinal"_s) + e(u"NumeroInicial"_s, primeiro) +
                 e(u"NumeroFinal"_s, ultimo);
    else if (primeiro.isEmpty() && ultimo.isEmpty() && i.DataInicial.isValid() && i.DataFinal.isValid())
        filtro = e(u"NumeroNfse"_s) + e(u"DtInicial"_s, i.DataInicial.toString(u"yyyy-MM-dd"_s)) +
                 e(u"DtFinal"_s, i.DataFinal.toString(u"yyyy-MM-dd"_s)) + e(u"NumeroInicial"_s) + e(u"NumeroFinal"_s);
    r.Metodo = TMetodo::tmConsultarNFSe;
    r.ArquivoEnvio = u"<ConsultaNfse><CnpjCpf>"_s + cnpj() + u"</CnpjCpf><Consulta><CnpjCpfPrestador>"_s + cnpj() +
                     u"</CnpjCpfPrestador>"_s + filtro + u"<Pagina>"_s + QString::number(i.Pagina) +
                     u"</Pagina></Consulta></ConsultaNfse>"_s;
}

void TVIVoNFSeProviderGeisWeb::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    tratar(r, [&](const TVIVoXmlNode &raiz) { lerNotas(r, raiz, u"Nfse"_s, u"X203"_s, u"Não foi retornado nenhuma NFSe."_s); });
}

void TVIVoNFSeProviderGeisWeb::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r)
{
    const TInfConsultaLinkNFSe &i = r.InfConsultaLinkNFSe;
    const QString emitente = Configuracoes().Geral().Emitente.CNPJ.trimmed();
    // The checks form one chain, so just the first missing field is reported. The issuer is tested
    // here because the link request identifies it directly from the configuration, trimmed and
    // escaped instead of reduced to digits.
    if (emitente.isEmpty())
        r.Erro(u"X130"_s, u"Emitente.CNPJ não informado."_s);
    else if (i.NumeroNFSe.trimmed().isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    else if (i.CnpjCpfToma.trimmed().isEmpty())
        r.Erro(u"X127"_s, u"CNPJ do Tomador não informado."_s);
    // The order matters: with an error already recorded, conferir is not called and adds neither
    // its own error nor the schema alert.
    if (!r.Erros.isEmpty() || !conferir(r, u"baixa_nfse_pdf.xsd"_s))
        return;
    r.ArquivoEnvio = u"<GeraPDFNFSe><CnpjCpf>"_s + EscaparValor(emitente) + u"</CnpjCpf><Baixa><NumeroNfse>"_s +
                     EscaparValor(i.NumeroNFSe.trimmed()) + u"</NumeroNfse><Tomador>"_s +
                     EscaparValor(i.CnpjCpfToma.trimmed()) + u"</Tomador></Baixa></GeraPDFNFSe>"_s;
}

void TVIVoNFSeProviderGeisWeb::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r)
{
    // The answer has no note element; number and link are direct children of the root, so no note
    // is loaded or saved.
    tratar(r, [&](const TVIVoXmlNode &raiz) {
        r.NumeroNota = TextoDoFilho(&raiz, u"NumeroNfse"_s);
        r.Link = TextoDoFilho(&raiz, u"Link"_s);
    });
}

void TVIVoNFSeProviderGeisWeb::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // The note's number alone identifies what is cancelled; no reason or code from the request is
    // sent.
    if (r.InfCancelamento.NumeroNFSe.trimmed().isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    if (!conferir(r, u"cancela_nfse.xsd"_s))
        return;
    r.ArquivoEnvio = u"<CancelaNfse><CnpjCpf>"_s + cnpj() + u"</CnpjCpf><Cancela><CnpjCpfPrestador>"_s + cnpj() +
                     u"</CnpjCpfPrestador><NumeroNfse>"_s + EscaparValor(r.InfCancelamento.NumeroNFSe.trimmed()) +
                     u"</NumeroNfse></Cancela></CancelaNfse>"_s;
}

void TVIVoNFSeProviderGeisWeb::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // A cancellation answers with the affected notes, which are loaded and saved again like those
    // of a query. An answer without one is recorded as X203, even if it brought a batch number.
    tratar(r, [&](const TVIVoXmlNode &raiz) {
        r.NumeroLote = TextoDoFilho(&raiz, u"NumeroLote"_s);
        lerNotas(r, raiz, u"Nfse"_s, u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
    });
}

} // namespace vx::nfse
