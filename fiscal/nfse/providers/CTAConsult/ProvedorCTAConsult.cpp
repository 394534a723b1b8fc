/*
 * Issues one service note, or cancels one, by building an XML request with the municipality code
 * and the authorisation token and posting it over SOAP. One field table serves both directions:
 * EscreverRps writes a note from it and LerDocumento fills a note from the same rows. For an
 * issue, PrepararEmitir checks the notes, GerarMsgDadosEmitir wraps their XML, and
 * TratarRetornoEmitir reads the reply; a cancellation is checked and built in one step by
 * PrepararCancelaNFSe. The transport sends the header beside the request and unwraps the reply.
 * The header and the schema switch live in configuration members, so they are set again before
 * use.
 */
#include "fiscal/nfse/core/TransporteNFSe.h"
#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "fiscal/nfse/providers/CTAConsult/ProvedorCTAConsult.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"
#include "fiscal/nfse/providers/comum/ConferenciaDoPedido.h"
#include "fiscal/nfse/providers/comum/EnvioDosProprios.h"
#include "fiscal/nfse/providers/comum/EscritorDeUmaTabela.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

const QString TVIVoNFSeProviderCTAConsult::NameSpace = u"http://www.ctaconsult.com/nfse"_s;
const QString TVIVoNFSeProviderCTAConsult::NameSpaceServico = u"http://ws.nfse.ctaconsult.com/"_s;

namespace {

// Gives the four-digit municipality code that the layout carries in place of the IBGE one. Empty
// or non-numeric text becomes 0 through toInt before the lookup.
QString tom(const QString &ibge) { return CodIBGEToCodMun4(ibge.toInt()); }

// A row of the note table; `sempre` false writes it only when filled.
CampoDoLeiaute texto(const QString &e, int min, int max, bool sempre, std::function<QString(const TNFSe &)> valor,
                     std::function<void(TNFSe &, const QString &)> gravar = {})
{
    // `sempre` becomes the minimum occurrence, 1 or 0. The index argument is dropped because these
    // rows describe the note itself, not an entry of a list.
    return ValorDe(
        e, TVIVoTipoCampo::tcStr, min, max, sempre ? 1 : 0, [valor](const TNFSe &n, int) { return QVariant(valor(n)); },
        [gravar](TNFSe &n, int, const QVariant &v) {
            // A row without `gravar` is written but leaves the note untouched on reading, as with
            // tipoPessoa, which derives from the document. The test is needed because calling an
            // empty std::function throws.
            if (gravar)
                gravar(n, v.toString());
        });
}

// The numeric counterpart of texto. It keeps the index, so the same helper serves a list entry,
// such as an item's valorUnitario, and a single total, whose callbacks ignore it. The occurrence
// is fixed at 1, so there is no optional form.
CampoDoLeiaute decimal(const QString &e, TVIVoTipoCampo f, int max, std::function<Decimal(const TNFSe &, int)> valor,
                       std::function<void(TNFSe &, int, const Decimal &)> gravar = {})
{
    return ValorDe(
        e, f, 1, max, 1, [valor](const TNFSe &n, int i) { return QVariant::fromValue(valor(n, i)); },
        [gravar](TNFSe &n, int i, const QVariant &v) {
            if (gravar)
                gravar(n, i, DecimalLido(v));
        });
}

// The party of a person rule: its document, written as digits (a
// punctuated CNPJ is still a CNPJ), and where the reader puts it back.
using Documento = std::function<QString &(TNFSe &)>;

// Builds the rows that open the three party groups. The digit count decides: 14 or more gives
// tipoPessoa "2" and cnpj, fewer gives "1" and cpf. A punctuated CNPJ of 18 characters reduces to
// 14 digits and so takes the cnpj row. An empty document has 0 digits and falls on the cpf side.
// The two conditions are exact opposites, so they never hold together.
TabelaDeCampos pessoa(Documento doc)
{
    // The accessor returns a writable reference so that one function can serve writing and
    // reading. The const_cast exists for that alone; this lambda just reads through it.
    auto d = [doc](const TNFSe &n) { return vx::TextFold::digitsOnly(doc(const_cast<TNFSe &>(n))); };
    CampoDoLeiaute cpf = texto(u"cpf"_s, 11, 11, true, d, [doc](TNFSe &n, const QString &v) { doc(n) = v; });
    cpf.quando = [d](const TNFSe &n, int) { return d(n).size() < 14; };
    CampoDoLeiaute cnpj = texto(u"cnpj"_s, 14, 14, true, d, [doc](TNFSe &n, const QString &v) { doc(n) = v; });
    cnpj.quando = [d](const TNFSe &n, int) { return d(n).size() >= 14; };
    return {texto(u"tipoPessoa"_s, 1, 1, true, [d](const TNFSe &n) { return d(n).size() < 14 ? u"1"_s : u"2"_s; }), cpf, cnpj};
}

// Address group shared by provider, taker and intermediary, each passing its own accessor. Street
// and number travel joined in logradouro, and the municipality is converted from IBGE on writing
// and back on reading. descricaoEstado repeats the UF without a reader, since codigoEstado already
// restores it.
CampoDoLeiaute endereco(std::function<TEndereco &(TNFSe &)> e)
{
    auto de = [e](const TNFSe &n) -> const TEndereco & { return e(const_cast<TNFSe &>(n)); };
    return Grupo(
        u"endereco"_s,
        {texto(u"logradouro"_s, 1, 60, true, [de](const TNFSe &n) { return de(n).Endereco + u", "_s + de(n).Numero; },
               [e](TNFSe &n, const QString &v) {
                   // Undoes the join at the last separator, because the street itself may hold
                   // one: "Rua A, Bloco 2, 10" gives "Rua A, Bloco 2" and "10". The 2 skips the
                   // comma and the space. Without a separator the whole text is the street and the
                   // number is cleared.
                   const qsizetype k = v.lastIndexOf(u", "_s);
                   e(n).Endereco = k < 0 ? v : v.left(k);
                   e(n).Numero = k < 0 ? QString() : v.mid(k + 2);
               }),
         texto(u"complemento"_s, 1, 60, true, [de](const TNFSe &n) { return de(n).Complemento; },
               [e](TNFSe &n, const QString &v) { e(n).Complemento = v; }),
         texto(u"bairro"_s, 1, 60, true, [de](const TNFSe &n) { return de(n).Bairro; },
               [e](TNFSe &n, const QString &v) { e(n).Bairro = v; }),
         texto(u"cep"_s, 1, 8, true, [de](const TNFSe &n) { return de(n).CEP; }, [e](TNFSe &n, const QString &v) { e(n).CEP = v; }),
         texto(u"codigoMunipio"_s, 1, 5, true, [de](const TNFSe &n) { return tom(de(n).CodigoMunicipio); },
               [e](TNFSe &n, const QString &v) { e(n).CodigoMunicipio = CodMun4ToCodIBGE(v); }),
         texto(u"descricaoMunicipio"_s, 1, 60, true, [de](const TNFSe &n) { return de(n).xMunicipio; },
               [e](TNFSe &n, const QString &v) { e(n).xMunicipio = v; }),
         texto(u"codigoEstado"_s, 2, 2, true, [de](const TNFSe &n) { return de(n).UF; }, [e](TNFSe &n, const QString &v) { e(n).UF = v; }),
         texto(u"descricaoEstado"_s, 2, 2, true, [de](const TNFSe &n) { return de(n).UF; })});
}

// Takes `a` by value and appends `b` to that copy, so the rows keep the order in which the tables
// are added and neither argument changes.
TabelaDeCampos operator+(TabelaDeCampos a, const TabelaDeCampos &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Writes one note from the provider's field table under the root nfse. The note is held by
// non-const reference in the base writer, which is why EscreverRps passes a copy.
class TNFSeW_CTAConsult : public TNFSeWDeUmaTabela
{
public:
    TNFSeW_CTAConsult(TVIVoNFSeProviderCTAConsult &p, TNFSe &n) : TNFSeWDeUmaTabela(p, n), m_p(p) {}
    bool GerarXml() override
    {
        Configuracao();
        return GerarDaTabela(u"nfse"_s, {}, m_p.TabelaDaNota(), NFSe, [&](vx::dfe::TVIVoXmlNode &) {
            // Exceeding the limit here is a matter for the alert list that EscreverRps hands back.
            // The check that stops an issue with too many entries is in PrepararEmitir, against
            // the same constant.
            AlertarSeExcede(NFSe.Servico.ItemServico.Count(), TVIVoNFSeProviderCTAConsult::MaximoDaLista, u"#"_s, u"item"_s);
            AlertarSeExcede(NFSe.Servico.Imposto.Count(), TVIVoNFSeProviderCTAConsult::MaximoDaLista, u"#"_s, u"imposto"_s);
        });
    }

private:
    // Kept with its concrete type because TabelaDaNota belongs to this provider. The provider must
    // outlive the writer.
    TVIVoNFSeProviderCTAConsult &m_p;
};

// The wire of the system: header and message escaped into arg0 and arg1 of
// wsn:executar; the reply's document taken out of "return". The copy that
// may be saved keeps the token out.
class TransporteCTAConsult : public ITransporteNFSe
{
public:
    // Token and header are taken at construction and stay fixed for the life of the transport. A
    // change of environment therefore needs a new transport, which CriarTransporte builds with a
    // fresh header.
    TransporteCTAConsult(vx::dfe::TDFeSSL &ssl, QString token, QString cabecalho)
        : m_ssl(ssl), m_token(std::move(token)), m_cabecalho(std::move(cabecalho))
    {
    }
    QString Enviar(const ChamadaNFSe &c) override
    {
        const bool cancelamento = c.Operacao == u"Cancelar"_s;
        QString cabecalho = m_cabecalho;
        // The header arrives with the issue's element name. replace changes every occurrence, so
        // the opening and closing tags are renamed together and the header stays well formed.
        if (cancelamento)
            cabecalho.replace(u"cabecalhoNfseLote"_s, u"cabecalhoCancelamentoNfseLote"_s);
        DadosDoFio d;
        // Both documents go as text, not as child elements, so their markup is escaped here.
        // Values inside the message were already escaped when it was built; this second layer is
        // the one removed when the service reads arg1 as text.
        d.Mensagem = u"<wsn:executar><arg0>"_s + EscaparValor(cabecalho) + u"</arg0><arg1>"_s + EscaparValor(c.Mensagem) +
                     u"</arg1></wsn:executar>"_s;
        d.NameSpaces = {u"xmlns:wsn=\""_s + TVIVoNFSeProviderCTAConsult::NameSpaceServico + u'"'};
        PostarSoap11(m_ssl, d, c.URL, m_envio, m_retorno, {m_token});
        const QString nome = cancelamento ? u"retornoCancelamentoNfseLote"_s : u"retornoNfseLote"_s;
        // The expected root differs by operation, so the same name is used to find the element and
        // to report its absence.
        const QString elemento = ElementoDaRespostaSoap(m_retorno, {u"return"_s, nome});
        // An absent document becomes an exception instead of an empty reply. The text ends with
        // the HTTP reason when one is found, otherwise with a full stop.
        if (elemento.isEmpty()) {
            const QString motivo = MotivoDoErroHttp(m_retorno);
            throw EVIVoNFSeException(u"A resposta não trouxe %1%2"_s.arg(nome, motivo.isEmpty() ? u"."_s : u": "_s + motivo));
        }
        return elemento;
    }

private:
    // Held by reference, not owned: the provider's connection object must live longer than the
    // transport.
    vx::dfe::TDFeSSL &m_ssl;
    QString m_token, m_cabecalho;
};

} // namespace

// Sets the unit mode, one note per request. DefinicaoPadrao has to be static because it is called
// for the base class before this object is built.
TVIVoNFSeProviderCTAConsult::TVIVoNFSeProviderCTAConsult(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioComChave(c, ssl, d, DefinicaoPadrao(), TmodoEnvio::meUnitario)
{
    ConfigMsgDados.UsarNumLoteConsLote = true;
}

QString TVIVoNFSeProviderCTAConsult::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderCTAConsult"));
}

void TVIVoNFSeProviderCTAConsult::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderCTAConsult>(u"TVIVoNFSeProviderCTAConsult"_s);
}

// Builds the issue header; the transport renames its element for a cancellation. Any environment
// other than production yields "2", so an unexpected value does not reach production.
QString TVIVoNFSeProviderCTAConsult::Cabecalho()
{
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    return u"<cabecalhoNfseLote xmlns=\""_s + NameSpace + u"\"><versao>1.00</versao><ambiente>"_s +
           (producao ? u"1"_s : u"2"_s) + u"</ambiente></cabecalhoNfseLote>"_s;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderCTAConsult::CriarTransporte()
{
    // The connection is told not to present a certificate over HTTP; the authorisation goes as the
    // token inside the request. The setting is on the shared m_ssl, so it remains after this call.
    m_ssl.UseCertificateHTTP = false;
    // The header follows the environment in use at the moment of the call.
    ConfigMsgDados.DadosCabecalho = Cabecalho();
    // The header must be stored above before this line reads it, or the transport would carry the
    // one from an earlier environment.
    return std::make_unique<TransporteCTAConsult>(m_ssl, Configuracoes().Geral().Emitente.WSChaveAutoriz(),
                                                  ConfigMsgDados.DadosCabecalho);
}

namespace {
// One row ties the enum value to its wire code and its printable description, so the three lookups
// below cannot drift apart.
struct CodigoTributacao
{
    TTributacao valor;
    const char16_t *codigo, *descricao;
};
// The order matters in one place: StrToTributacao returns the first row's value when a code is
// unknown. A value missing from the table has neither code nor description.
constexpr CodigoTributacao kTributacao[] = {
    {TTributacao::ttIsentaISS, u"1", u"1 - Isenta de ISS"},
    {TTributacao::ttImune, u"2", u"2 - Imune"},
    {TTributacao::ttExigibilidadeSusp, u"3", u"3 - Exigibilidade Susp.Dec.J/Proc.A"},
    {TTributacao::ttTributavel, u"4", u"4 - Tributável"},
    {TTributacao::ttNaoIncidencianoMunic, u"5", u"5 - Não Incidência no Município"},
    {TTributacao::ttTributavelSN, u"6", u"6 - Tributável S.N."},
    {TTributacao::ttTributavelFixo, u"7", u"7 - Tributável Fixo"},
    {TTributacao::ttNaoTributavel, u"8", u"8 - Não Tributável"},
    {TTributacao::ttMEI, u"9", u"9 - Micro Empreendedor Individual(MEI)"},
};
} // namespace

// Gives the wire code, or a null string for a value without a row; for example ttTributavel gives
// "4".
QString TVIVoNFSeProviderCTAConsult::TributacaoToStr(TTributacao t) const
{
    for (const auto &k : kTributacao)
        if (k.valor == t)
            return QString::fromUtf16(k.codigo);
    return {};
}

// The inverse of TributacaoToStr, ignoring blanks around the code: " 4 " gives ttTributavel. `ok`
// is set on both paths.
TTributacao TVIVoNFSeProviderCTAConsult::StrToTributacao(bool &ok, QStringView s) const
{
    for (const auto &k : kTributacao)
        if (s.trimmed() == QStringView(k.codigo)) {
            ok = true;
            return k.valor;
        }
    ok = false;
    // This is the same value that code "1" gives, so `ok` is the sole sign that the code was not
    // recognised.
    return kTributacao[0].valor;
}

// Looks up the text for people, with the code at its front. A value without a row gives a null
// string.
QString TVIVoNFSeProviderCTAConsult::DescricaoDaTributacao(TTributacao t)
{
    for (const auto &k : kTributacao)
        if (k.valor == t)
            return QString::fromUtf16(k.descricao);
    return {};
}

// Builds the rows afresh on each call, because the line-break settings are read here and copied
// into the rows. Each row pairs how a value leaves the note with how it returns. The order of rows
// and groups is the order of the layout, so a new field has to be placed, not just appended.
TabelaDeCampos TVIVoNFSeProviderCTAConsult::TabelaDaNota() const
{
    // Some rows keep this pointer to call the provider's code conversions, so the table must not
    // be used after the provider is gone.
    const TVIVoNFSeProviderCTAConsult *p = this;
    const QString quebraEscrita = const_cast<TVIVoNFSeProviderCTAConsult *>(p)->Configuracoes().WebServices().QuebradeLinha;
    const QString quebra = ConfigGeral().QuebradeLinha;
    // Replaces the line-break mark of the web service settings with the one in the general
    // configuration. An empty or identical mark leaves the text as it is. The text is copied
    // first, so the note keeps its own marks. descricaoServico and descricaoNota share this
    // lambda; just the first has a reader, so Discriminacao is filled once.
    auto descricao = [quebraEscrita, quebra](const TNFSe &n) {
        QString t = n.Servico.Discriminacao;
        return quebraEscrita.isEmpty() || quebraEscrita == quebra ? t : t.replace(quebraEscrita, quebra);
    };
    // The pointer to member selects the field and `de` selects the party, so one lambda covers
    // e-mail, area code and telephone of all three parties.
    auto contato = [](const QString &e, int max, bool sempre, QString TContato::*campo, std::function<TContato &(TNFSe &)> de) {
        return texto(e, 1, max, sempre, [campo, de](const TNFSe &n) { return de(const_cast<TNFSe &>(n)).*campo; },
                     [campo, de](TNFSe &n, const QString &v) { de(n).*campo = v; });
    };
    auto ctPrest = [](TNFSe &n) -> TContato & { return n.Prestador.Contato; };
    auto ctTom = [](TNFSe &n) -> TContato & { return n.Tomador.Contato; };
    auto ctInt = [](TNFSe &n) -> TContato & { return n.Intermediario.Contato; };
    auto se = [](CampoDoLeiaute c, std::function<bool(const TNFSe &)> q) {
        c.quando = [q](const TNFSe &n, int) { return q(n); };
        return c;
    };
    // A document of blanks alone counts as not identified. The taker's first row and the condition
    // placed on its other rows both rest on this test, so they always agree.
    const auto identificado = [](const TNFSe &n) { return !n.Tomador.IdentificacaoTomador.CpfCnpj.trimmed().isEmpty(); };

    const TabelaDeCampos prestador =
        pessoa([](TNFSe &n) -> QString & { return n.Prestador.IdentificacaoPrestador.CpfCnpj; }) +
        TabelaDeCampos{
            texto(u"inscricaoMunicipal"_s, 1, 16, true, [](const TNFSe &n) { return n.Prestador.IdentificacaoPrestador.InscricaoMunicipal; },
                  [](TNFSe &n, const QString &v) { n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = v; }),
            texto(u"razaoSocial"_s, 1, 60, true, [](const TNFSe &n) { return n.Prestador.RazaoSocial; },
                  [](TNFSe &n, const QString &v) { n.Prestador.RazaoSocial = v; }),
            endereco([](TNFSe &n) -> TEndereco & { return n.Prestador.Endereco; }),
            contato(u"email"_s, 100, true, &TContato::Email, ctPrest),
            contato(u"telefoneDdd"_s, 2, true, &TContato::DDD, ctPrest),
            contato(u"telefoneNumero"_s, 10, true, &TContato::Telefone, ctPrest)};
    // This row stays outside the loop below because it has to be written for an unidentified taker
    // too, with "2".
    TabelaDeCampos tomador{texto(u"tomadorIdentificado"_s, 1, 1, true,
                                 [identificado](const TNFSe &n) { return identificado(n) ? u"1"_s : u"2"_s; })};
    // Rows are copied by value so that the condition can be replaced before they are stored.
    // Registration, contact and apelido rows are optional here, while the provider and
    // intermediary write theirs always.
    for (CampoDoLeiaute c :
         pessoa([](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; }) +
             TabelaDeCampos{
                 texto(u"inscricaoMunicipal"_s, 1, 16, false, [](const TNFSe &n) { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; },
                       [](TNFSe &n, const QString &v) { n.Tomador.IdentificacaoTomador.InscricaoMunicipal = v; }),
                 texto(u"razaoSocial"_s, 1, 60, true, [](const TNFSe &n) { return n.Tomador.RazaoSocial; },
                       [](TNFSe &n, const QString &v) { n.Tomador.RazaoSocial = v; }),
                 endereco([](TNFSe &n) -> TEndereco & { return n.Tomador.Endereco; }),
                 contato(u"email"_s, 100, false, &TContato::Email, ctTom),
                 contato(u"telefoneDdd"_s, 2, false, &TContato::DDD, ctTom),
                 contato(u"telefoneNumero"_s, 10, false, &TContato::Telefone, ctTom),
                 texto(u"apelido"_s, 1, 60, false, [](const TNFSe &n) { return n.Tomador.NomeFantasia; },
                       [](TNFSe &n, const QString &v) { n.Tomador.NomeFantasia = v; })}) {
        // The person rule and the rest only for an identified taker.
        auto antes = c.quando;
        // Adds to the row's earlier condition instead of replacing it. Without `antes`, an
        // identified taker with a CNPJ would have both the cpf and the cnpj row enabled. An unset
        // condition counts as true.
        c.quando = [identificado, antes](const TNFSe &n, int i) { return identificado(n) && (!antes || antes(n, i)); };
        tomador.push_back(c);
    }
    const TabelaDeCampos intermediador =
        pessoa([](TNFSe &n) -> QString & { return n.Intermediario.Identificacao.CpfCnpj; }) +
        TabelaDeCampos{
            texto(u"inscricaoMunicipal"_s, 1, 16, true, [](const TNFSe &n) { return n.Intermediario.Identificacao.InscricaoMunicipal; },
                  [](TNFSe &n, const QString &v) { n.Intermediario.Identificacao.InscricaoMunicipal = v; }),
            texto(u"razaoSocial"_s, 1, 60, true, [](const TNFSe &n) { return n.Intermediario.RazaoSocial; },
                  [](TNFSe &n, const QString &v) { n.Intermediario.RazaoSocial = v; }),
            endereco([](TNFSe &n) -> TEndereco & { return n.Intermediario.Endereco; }),
            contato(u"email"_s, 100, true, &TContato::Email, ctInt),
            contato(u"telefoneDdd"_s, 2, true, &TContato::DDD, ctInt),
            contato(u"telefoneNumero"_s, 10, true, &TContato::Telefone, ctInt)};
    // Two accessors over the same list: the const one for writing a note and the other for filling
    // it. The index comes from the list row that encloses the fields.
    auto itemDe = [](const TNFSe &n, int i) -> const TItemServicoCollectionItem & { return n.Servico.ItemServico.Items(i); };
    auto itemLido = [](TNFSe &n, int i) -> TItemServicoCollectionItem & { return n.Servico.ItemServico.Items(i); };
    // The second function gives the count for writing and the third makes room when reading: it
    // adds an entry and returns its index, so with two items present the new one is index 2. The
    // fields then store into that entry.
    CampoDoLeiaute item = Lista(
        u"item"_s, [](const TNFSe &n) { return n.Servico.ItemServico.Count(); },
        [](TNFSe &n) {
            n.Servico.ItemServico.New();
            return n.Servico.ItemServico.Count() - 1;
        },
        {ValorDe(
             u"tributavel"_s, TVIVoTipoCampo::tcStr, 1, 5, 1,
             [p, itemDe](const TNFSe &n, int i) { return QVariant(p->SimNaoToStr(itemDe(n, i).Tributavel)); },
             [p, itemLido](TNFSe &n, int i, const QVariant &v) {
                 bool ok = false;
                 itemLido(n, i).Tributavel = p->StrToSimNao(ok, v.toString());
             }),
         ValorDe(
             u"descricao"_s, TVIVoTipoCampo::tcStr, 1, 60, 1, [itemDe](const TNFSe &n, int i) { return QVariant(itemDe(n, i).Descricao); },
             [itemLido](TNFSe &n, int i, const QVariant &v) { itemLido(n, i).Descricao = v.toString(); }),
         ValorDe(
             u"quantidade"_s, TVIVoTipoCampo::tcInt, 1, 4, 1,
             // Whole quantities only reach here: the issue refuses a fraction.
             [itemDe](const TNFSe &n, int i) { return QVariant(itemDe(n, i).Quantidade.rounded(0).toString(0).toLongLong()); },
             [itemLido](TNFSe &n, int i, const QVariant &v) { itemLido(n, i).Quantidade = Decimal::fromInt(v.toLongLong()); }),
         decimal(u"valorUnitario"_s, TVIVoTipoCampo::tcDe2, 15, [itemDe](const TNFSe &n, int i) { return itemDe(n, i).ValorUnitario; },
                 [itemLido](TNFSe &n, int i, const Decimal &v) { itemLido(n, i).ValorUnitario = v; }),
         decimal(u"valorTotal"_s, TVIVoTipoCampo::tcDe2, 15, [itemDe](const TNFSe &n, int i) { return itemDe(n, i).ValorTotal; },
                 [itemLido](TNFSe &n, int i, const Decimal &v) { itemLido(n, i).ValorTotal = v; })});
    // Follows the pattern of the item list, over Servico.Imposto. Its group, impostosFederais, is
    // written just when the list has an entry.
    CampoDoLeiaute imposto = Lista(
        u"imposto"_s, [](const TNFSe &n) { return n.Servico.Imposto.Count(); },
        [](TNFSe &n) {
            n.Servico.Imposto.New();
            return n.Servico.Imposto.Count() - 1;
        },
        {ValorDe(
             u"codigoImposto"_s, TVIVoTipoCampo::tcInt, 1, 4, 1,
             [](const TNFSe &n, int i) { return QVariant(n.Servico.Imposto.Items(i).Codigo); },
             [](TNFSe &n, int i, const QVariant &v) { n.Servico.Imposto.Items(i).Codigo = v.toInt(); }),
         ValorDe(
             u"descricaoImposto"_s, TVIVoTipoCampo::tcStr, 1, 60, 1,
             [](const TNFSe &n, int i) { return QVariant(n.Servico.Imposto.Items(i).Descricao); },
             [](TNFSe &n, int i, const QVariant &v) { n.Servico.Imposto.Items(i).Descricao = v.toString(); }),
         decimal(u"aliquota"_s, TVIVoTipoCampo::tcDe4, 8, [](const TNFSe &n, int i) { return n.Servico.Imposto.Items(i).Aliquota; },
                 [](TNFSe &n, int i, const Decimal &v) { n.Servico.Imposto.Items(i).Aliquota = v; }),
         decimal(u"valorImposto"_s, TVIVoTipoCampo::tcDe2, 15, [](const TNFSe &n, int i) { return n.Servico.Imposto.Items(i).Valor; },
                 [](TNFSe &n, int i, const Decimal &v) { n.Servico.Imposto.Items(i).Valor = v; })});
    // `ler` false makes a total write-only. valorReducaoBC uses it because it repeats
    // ValorDeducoes, which valorTotalDeducao already restores; a second reader would let one
    // element overwrite the other's value.
    auto total = [](const QString &e, Decimal TValores::*campo, bool ler = true) {
        return decimal(e, TVIVoTipoCampo::tcDe2, 15, [campo](const TNFSe &n, int) { return n.Servico.Valores.*campo; },
                       [campo, ler](TNFSe &n, int, const Decimal &v) {
                           if (ler)
                               n.Servico.Valores.*campo = v;
                       });
    };
    return {
        Grupo(u"prestador"_s, prestador),
        Grupo(u"tomador"_s, tomador),
        Grupo(u"intermediador"_s, intermediador,
              [](const TNFSe &n, int) { return !n.Intermediario.Identificacao.CpfCnpj.isEmpty(); }),
        Grupo(u"atividadeExecutada"_s,
              {texto(u"codigoServico"_s, 1, 5, true, [](const TNFSe &n) { return vx::TextFold::digitsOnly(n.Servico.ItemListaServico); },
                     [](TNFSe &n, const QString &v) { n.Servico.ItemListaServico = v; }),
               texto(u"descricaoServico"_s, 1, 100, true, descricao,
                     [](TNFSe &n, const QString &v) { n.Servico.Discriminacao = v; }),
               texto(u"codigoAtividade"_s, 1, 20, true, [](const TNFSe &n) { return n.Servico.CodigoCnae; },
                     [](TNFSe &n, const QString &v) { n.Servico.CodigoCnae = v; }),
               texto(u"descricaoAtividade"_s, 1, 100, true, [](const TNFSe &n) { return n.Servico.Descricao; },
                     [](TNFSe &n, const QString &v) { n.Servico.Descricao = v; }),
               Grupo(u"localPrestacao"_s,
                     {texto(u"codigoEstado"_s, 2, 2, true, [](const TNFSe &n) { return n.Servico.UFPrestacao; },
                            [](TNFSe &n, const QString &v) { n.Servico.UFPrestacao = v; }),
                      texto(u"descricaoEstado"_s, 2, 2, true, [](const TNFSe &n) { return n.Servico.UFPrestacao; }),
                      texto(u"codigoMunipio"_s, 1, 5, true, [](const TNFSe &n) { return tom(n.Servico.CodigoMunicipio); },
                            [](TNFSe &n, const QString &v) { n.Servico.CodigoMunicipio = CodMun4ToCodIBGE(v); }),
                      texto(u"descricaoMunicipio"_s, 1, 60, true, [](const TNFSe &n) { return n.Servico.MunicipioPrestacaoServico; },
                            [](TNFSe &n, const QString &v) { n.Servico.MunicipioPrestacaoServico = v; })}),
               texto(u"tipoTributacao"_s, 1, 1, true, [p](const TNFSe &n) { return p->TributacaoToStr(n.Servico.Tributacao); },
                     [p](TNFSe &n, const QString &v) {
                         bool ok = false;
                         n.Servico.Tributacao = p->StrToTributacao(ok, v);
                     }),
               texto(u"tipoRecolhimento"_s, 1, 1, true, [](const TNFSe &n) { return n.TipoRecolhimento; },
                     [](TNFSe &n, const QString &v) { n.TipoRecolhimento = v; }),
               decimal(u"aliquota"_s, TVIVoTipoCampo::tcDe4, 7, [](const TNFSe &n, int) { return n.Servico.Valores.Aliquota; },
                       [](TNFSe &n, int, const Decimal &v) { n.Servico.Valores.Aliquota = v; })}),
        Grupo(u"deducoes"_s,
              {texto(u"tipo"_s, 1, 1, true, [p](const TNFSe &n) { return p->TipoDeducaoToStr(n.Servico.Valores.TipoDeducao); },
                     [p](TNFSe &n, const QString &v) {
                         bool ok = false;
                         n.Servico.Valores.TipoDeducao = p->StrToTipoDeducao(ok, v);
                     })}),
        Grupo(u"detalhamentoNota"_s,
              {texto(u"descricaoNota"_s, 1, 256, true, descricao),
               Grupo(u"itensServico"_s, {item}),
               Grupo(u"totais"_s,
                     {total(u"valotTotalNota"_s, &TValores::ValorLiquidoNfse), total(u"valorTotalServico"_s, &TValores::ValorServicos),
                      total(u"valorTotalDeducao"_s, &TValores::ValorDeducoes), total(u"valorTotalISS"_s, &TValores::ValorIss),
                      total(u"valorReducaoBC"_s, &TValores::ValorDeducoes, false)}),
               Grupo(u"impostosFederais"_s, {imposto}, [](const TNFSe &n, int) { return n.Servico.Imposto.Count() > 0; })}),
    };
}

// Writes the note and then numbers its items and taxes. The return is always true; remarks from
// the writer go out in `alertas`.
bool TVIVoNFSeProviderCTAConsult::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    // The writer needs a note it may change, and the caller's is const, so it works on a copy.
    TNFSe copia = nfse;
    TNFSeW_CTAConsult w(*this, copia);
    w.Opcoes().RetirarAcentos = false;
    w.GerarXml();
    xml = w.Document().Xml();
    // The item position the system asks for on each item and tax.
    static const QRegularExpression marca(u"<(item|imposto)>"_s);
    // Items and taxes are counted apart and both start at 1: two items and one tax give nItem 1, 2
    // and then 1.
    int item = 0, imposto = 0;
    QString marcado;
    qsizetype desde = 0;
    for (auto it = marca.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        // The result goes to a second string because the match positions refer to the unchanged
        // `xml`; inserting in place would shift the later ones. The pattern wants the bracket
        // right after the name, so itensServico is not matched.
        marcado += xml.mid(desde, m.capturedStart() - desde) + u'<' + m.captured(1) + u" nItem=\""_s +
                   QString::number(m.captured(1) == u"item"_s ? ++item : ++imposto) + u"\">"_s;
        desde = m.capturedEnd();
    }
    // Appends what follows the last match. With no match `desde` is 0 and the document comes out
    // unchanged.
    xml = marcado + xml.mid(desde);
    alertas = w.ListaDeAlertas();
    return true;
}

// The root name decides. An nfse root is the note as written here and is read through the field
// table; any other root is taken as a stored reply, from which the note gets its link.
bool TVIVoNFSeProviderCTAConsult::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                               TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = &RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    if (raiz->LocalName() == u"nfse"_s) {
        tipo = TtpXML::txmlRPS;
        LerCampos(*raiz, TabelaDaNota(), n);
        return true;
    }
    // The system returns no note document: a stored one gives its link.
    tipo = TtpXML::txmlNFSe;
    // The link of the reply wins when it is filled. An empty one is not stored over the note's
    // link; CompletarLinkDaNota handles that case.
    const QString link = TextoDoFilho(*raiz, u"linkPdfNota"_s);
    if (!link.isEmpty())
        n.Link = link;
    else
        CompletarLinkDaNota(*this, n);
    return true;
}

// Strips the nfse wrapper and returns its content, since the request carries the note's groups
// directly. A prefix, attributes and other letter case are accepted, and the content may span
// lines. nfseLote does not match, because the name must be followed by a blank or the closing
// bracket.
QString TVIVoNFSeProviderCTAConsult::PrepararRpsParaLote(const QString &xml) const
{
    static const QRegularExpression nfse(u"<(?:\\w+:)?nfse(?:\\s[^>]*)?>(.*)</(?:\\w+:)?nfse>"_s,
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    // Without a match captured gives a null string, so a text lacking the wrapper yields nothing
    // rather than itself.
    return nfse.match(xml).captured(1);
}

// Municipality of the issuer's configuration, in the same four-digit form that the note's
// addresses use.
QString TVIVoNFSeProviderCTAConsult::codigoMunicipio() { return CodIBGEToCodMun4(Configuracoes().Geral().CodigoMunicipio()); }

void TVIVoNFSeProviderCTAConsult::conferirSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    // The city's schemas are not shipped: a message is checked against its
    // schema when it is installed, else the field table's rules stand in.
    const TDocElement *d = ConfigMsgDados.Mensagem(mensagem);
    // A message without a definition leaves the bare schema folder here; the test below then turns
    // validation off, and the alert names that folder.
    const QString arquivo = GetSchemaPath() + (d ? d->Schema : QString());
    // Assigned on every call, on or off, so the choice made for one message does not carry over to
    // the next. Call this before the step that validates the message.
    ConfigSchemas.Validar = d && !d->Schema.isEmpty() && QFileInfo::exists(arquivo);
    if (!ConfigSchemas.Validar)
        r.Alertas.append({u"X800"_s, u"Schema %1 não instalado: a mensagem foi conferida pelas regras do leiaute."_s.arg(arquivo),
                          QString()});
}

// A token made of blanks counts as missing. The result lets callers stop before a request is built
// without authorisation.
bool TVIVoNFSeProviderCTAConsult::tokenInformado(TNFSeWebserviceResponse &r)
{
    if (Configuracoes().Geral().Emitente.WSChaveAutoriz().trimmed().isEmpty()) {
        r.Erro(u"X125"_s, u"Emitente.WSChaveAutoriz não informada."_s);
        return false;
    }
    return true;
}

// Runs the checks in order and returns at the first that fails, before the schema choice and the
// base class's preparation. The taxes are not counted when the items already exceed the limit.
void TVIVoNFSeProviderCTAConsult::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // 99 items and 99 taxes are all a note of the layout holds.
    if (!ItensQueOLeiauteLeva(r, NotasOuFalha(), MaximoDaLista) ||
        !ListaQueOLeiauteLeva(r, NotasOuFalha(), MaximoDaLista, u"impostos"_s,
                              [](const TNFSe &n) { return n.Servico.Imposto.Count(); }))
        return;
    // The layout writes quantidade as an integer and the table rounds it, so a fraction such as
    // 1.5 has to be stopped before the note is written.
    if (!QuantidadesInteiras(r, NotasOuFalha()))
        return;
    if (!tokenInformado(r))
        return;
    conferirSchema(r, u"GerarNFSe"_s);
    // Comes last because the base preparation goes on with the issue and needs the schema switch
    // already set by conferirSchema.
    TVIVoNFSeProviderProprio::PrepararEmitir(r);
}

// Wraps the prepared notes into the request. params.Xml is already markup and goes in as it is,
// while the token is a plain value and is escaped. dtEmissao is the moment of the request, taken
// from Agora, not a date of the note.
void TVIVoNFSeProviderCTAConsult::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    const QDateTime agora = Agora();
    r.ArquivoEnvio = u"<nfseLote xmlns=\""_s + NameSpace + u"\"><codigoMunicipio>"_s + codigoMunicipio() +
                     u"</codigoMunicipio><dtEmissao>"_s + agora.toString(u"yyyy-MM-ddTHH:mm:ss"_s) +
                     u"</dtEmissao><notaIntermediada>2</notaIntermediada><autenticacao><token>"_s +
                     EscaparValor(Configuracoes().Geral().Emitente.WSChaveAutoriz()) + u"</token></autenticacao>"_s +
                     params.Xml + u"</nfseLote>"_s;
}

// Checks and builds the cancellation request. The chain reports just the first missing datum: with
// number and key both empty, X108 alone appears.
void TVIVoNFSeProviderCTAConsult::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    if (c.NumeroNFSe.trimmed().isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    else if (c.ChaveNFSe.trimmed().isEmpty())
        r.Erro(u"X118"_s, u"Chave da NFSe não informada."_s);
    else if (!c.DataEmissaoNFSe.isValid() || c.DataEmissaoNFSe.date() <= QDate(1899, 12, 30))
        r.Erro(u"X122"_s, u"Data Emissão da NFSe não informada."_s);
    // The order of the test matters: the token is looked at just when the earlier data is
    // complete, so X125 does not pile up on another error.
    if (!r.Erros.isEmpty() || !tokenInformado(r))
        return;
    conferirSchema(r, u"CancelarNFSe"_s);
    // dtEmissao here is the issue date of the note being cancelled, unlike in the issue request,
    // where it is the current moment. Number, key and token come from outside and are escaped.
    r.ArquivoEnvio = u"<cancelamentoNfseLote xmlns=\""_s + NameSpace + u"\"><codigoMunicipio>"_s + codigoMunicipio() +
                     u"</codigoMunicipio><dtEmissao>"_s + c.DataEmissaoNFSe.toString(u"yyyy-MM-ddTHH:mm:ss"_s) +
                     u"</dtEmissao><autenticacao><token>"_s +
                     EscaparValor(Configuracoes().Geral().Emitente.WSChaveAutoriz()) + u"</token></autenticacao><numeroNota>"_s +
                     EscaparValor(c.NumeroNFSe) + u"</numeroNota><chaveSeguranca>"_s + EscaparValor(c.ChaveNFSe) +
                     u"</chaveSeguranca></cancelamentoNfseLote>"_s;
}

// Adds the service's errors to the response, keeping those already there. A null root adds
// nothing.
void TVIVoNFSeProviderCTAConsult::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                         const QString &mensagem, const QString &lista)
{
    if (!raiz)
        return;
    // When the list element is absent the errors are sought directly under the root, so both reply
    // shapes are read by the same loop.
    const TVIVoXmlNode *l = raiz->Childrens().FindAnyNs(lista);
    if (!l)
        l = raiz;
    for (const TVIVoXmlNode *e : l->Childrens().FindAllAnyNs(mensagem))
        r.Erro(TextoDoFilho(*e, u"codigo"_s), TextoDoFilho(*e, u"descricao"_s));
}

bool TVIVoNFSeProviderCTAConsult::carregar(TNFSeWebserviceResponse &r, vx::dfe::TVIVoXmlDocument &doc)
{
    return CarregarResposta(r, doc);
}

// Copies the reply's fields even when it carries errors, so protocol and status remain available
// to the caller. If the reply cannot be loaded the method leaves before touching them or Sucesso.
void TVIVoNFSeProviderCTAConsult::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (!carregar(r, doc))
        return;
    const TVIVoXmlNode &raiz = *doc.Root();
    r.Protocolo = TextoDoFilho(raiz, u"protocolo"_s);
    r.Situacao = TextoDoFilho(raiz, u"codigoStatus"_s);
    r.NumeroNota = TextoDoFilho(raiz, u"numeroNota"_s);
    r.Link = TextoDoFilho(raiz, u"linkPdfNota"_s);
    r.CodigoVerificacao = TextoDoFilho(raiz, u"chaveSeguranca"_s);
    ProcessarMensagemErros(&raiz, r, u"erro"_s, u"erros"_s);
    // Must follow the error reading. Success rests on an empty error list, not on codigoStatus,
    // and errors recorded earlier in the same response count as well.
    r.Sucesso = r.Erros.isEmpty();
}

// Same reading as for an issue, reduced to protocol, status and errors; the note's number, key and
// link are not taken from this reply.
void TVIVoNFSeProviderCTAConsult::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (!carregar(r, doc))
        return;
    r.Protocolo = TextoDoFilho(*doc.Root(), u"protocolo"_s);
    r.Situacao = TextoDoFilho(*doc.Root(), u"codigoStatus"_s);
    ProcessarMensagemErros(doc.Root(), r, u"erro"_s, u"erros"_s);
    r.Sucesso = r.Erros.isEmpty();
}

} // namespace vx::nfse
