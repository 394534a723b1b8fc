/*
 * Issues and cancels notes at ISSLencois and reads back the note it returns. TabelaDoRps describes
 * the RPS once, for the writer and for reading a saved RPS. The transport puts the message as text
 * in a SOAP 1.2 call and returns the result element without prefixes or the note's namespace, so
 * the readers look elements up by bare name. A reply's errors are collected before its Nota is
 * loaded into the component's first note, if there is one, and copied to the response.
 */
#include "fiscal/nfse/providers/ISSLencois/ProvedorISSLencois.h"

#include "fiscal/nfse/core/ComponenteNFSeX.h"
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

// Default namespace of the RPS written here; the transport strips this same text from replies, so
// both sides share the constant.
const QString kNsNota = u"NotaFiscal-Geracao.xsd"_s;
const QString kNsCancelamento = u"NotaFiscal-Cancelamento.xsd"_s;

bool tomadorVazio(const TNFSe &n)
{
    // Only these five fields are looked at: a taker with just a house number or a district still
    // counts as empty.
    return n.Tomador.IdentificacaoTomador.CpfCnpj.isEmpty() && n.Tomador.RazaoSocial.isEmpty() &&
           n.Tomador.Endereco.Endereco.isEmpty() && n.Tomador.Contato.Telefone.isEmpty() && n.Tomador.Contato.Email.isEmpty();
}

// Adds the test for an empty taker to a line of the table and keeps the line's own condition, so
// both must hold. The old condition is copied out first because the assignment replaces it; a line
// that had none is written whenever the taker has data.
CampoDoLeiaute doTomador(CampoDoLeiaute c)
{
    auto antes = c.quando;
    c.quando = [antes](const TNFSe &n, int i) { return !tomadorVazio(n) && (!antes || antes(n, i)); };
    return c;
}

// The wire: the note escaped whole inside apl2:xml, the registration and the
// password beside it, over SOAP 1.2; the saved copy without the password.
class TransporteISSLencois : public ITransporteNFSe
{
public:
    TransporteISSLencois(vx::dfe::TDFeSSL &ssl, QString inscricao, QString senha, QString nameSpace)
        : m_ssl(ssl), m_inscricao(std::move(inscricao)), m_senha(std::move(senha)), m_nameSpace(std::move(nameSpace))
    {
    }
    QString Enviar(const ChamadaNFSe &c) override
    {
        // The registration's element depends on the operation: inscricaoMunicipal when a note is
        // issued, inscricao in every other call.
        const bool gerar = c.Operacao == u"GerarNotaFiscal"_s;
        // The city's service namespace, never the note's own document
        // namespace: it also makes the SOAP action.
        const QString &ns = m_nameSpace;
        auto corpo = [&](const QString &senha) {
            // Escaping makes the whole document the text of apl2:xml; unescaped, its elements
            // would become part of the SOAP body. The password arrives here already escaped.
            return u"<apl2:"_s + c.Operacao + u"><apl2:"_s + (gerar ? u"inscricaoMunicipal"_s : u"inscricao"_s) + u'>' +
                   EscaparValor(m_inscricao) + u"</apl2:"_s + (gerar ? u"inscricaoMunicipal"_s : u"inscricao"_s) +
                   u"><apl2:validacao>"_s + senha + u"</apl2:validacao><apl2:xml>"_s + EscaparValor(c.Mensagem) +
                   u"</apl2:xml></apl2:"_s + c.Operacao + u'>';
        };
        DadosDoFio d;
        d.Mensagem = corpo(EscaparValor(m_senha));
        // Joined with nothing between them: the namespace must already end in the separator the
        // action needs.
        d.Acao = ns + c.Operacao;
        d.NameSpaces = {u"xmlns:apl2=\""_s + EscaparValor(ns) + u'"'};
        d.MimeType = u"application/soap+xml"_s;
        // The element name and the password tell the post what to mask; the message in d carries
        // the real password.
        const QString conteudo = PostarComSenhaMascarada(m_ssl, TFormaDoFio::Soap12, d, c.URL, u"apl2:validacao"_s, m_senha,
                                                         m_envio, m_retorno);
        // The result element holds the reply's document as text: read once.
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(conteudo);
        // A fault answered with status 200 is a failure all the same: its
        // code, reason and detail are the message.
        if (doc.Root() && doc.Root()->LocalName() == u"Fault"_s)
            throw EVIVoNFSeException(u"Falha SOAP: "_s + MotivoDoErroHttp(m_retorno));
        const QString resultado = c.Operacao + u"Result"_s;
        if (const TVIVoXmlNode *n = ElementoEmQualquerNivel(doc.Root(), resultado)) {
            // The result may hold real elements or escaped text. Elements are taken as they are;
            // text, once unescaped by the parser, is a document of its own, and its XML
            // declaration has to go because it would be illegal inside the wrapper built next.
            const QString dentro = TemElementos(*n) ? n->InnerXml() : RemoverDeclaracaoXml(n->Content().trimmed());
            // The wrapper gives the content a single root. With the prefixes and this default
            // namespace gone, Retorno and Nota are found by bare name. The match is literal: one
            // space, double quotes.
            return u'<' + resultado + u'>' +
                   vx::dfe::RemoverPrefixosNFSe(dentro).remove(u" xmlns=\""_s + kNsNota + u'"') + u"</"_s + resultado + u'>';
        }
        // Without a result element the reply goes on unchanged, and notaDoRetorno reports a
        // missing Retorno.
        return conteudo;
    }

private:
    // Held by reference: the connection must outlive the transport.
    vx::dfe::TDFeSSL &m_ssl;
    QString m_inscricao, m_senha, m_nameSpace;
};

} // namespace

// DefinicaoPadrao has to be static, as it runs before the base part of the object exists.
TVIVoNFSeProviderISSLencois::TVIVoNFSeProviderISSLencois(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorUnitarioDeUmaTabela(c, ssl, d, DefinicaoPadrao())
{
    // The note's and the cancellation's schemas come with a shop's
    // installation: each message is checked against its file when it is there.
    ConfigSchemas.SeInstalado = true;
}

QString TVIVoNFSeProviderISSLencois::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderISSLencois"));
}

void TVIVoNFSeProviderISSLencois::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderISSLencois>(u"TVIVoNFSeProviderISSLencois"_s);
}

// Describes the RPS element by element. EscreverRps writes from it and LerDocumento reads a saved
// RPS with it, so a change here touches both. A line carries how to get its value and, through a
// reference or a setter, where to store it. PASNF takes the note's own Numero and DataEmissao,
// while the PAS of a returned note goes to the RPS fields.
TabelaDeCampos TVIVoNFSeProviderISSLencois::TabelaDoRps()
{
    using V = TValores;
    using F = TVIVoTipoCampo;
    // Punctuation is dropped on writing: 123.456-7 goes out as 1234567. A taker whose UF is EX
    // gets no CPF_CNPJ at all.
    CampoDoLeiaute cpf = linhas::Texto(u"CPF_CNPJ"_s, 11, 14, 1, [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; });
    cpf.valor = [](const TNFSe &n, int) { return QVariant(vx::TextFold::digitsOnly(n.Tomador.IdentificacaoTomador.CpfCnpj)); };
    cpf.quando = [](const TNFSe &n, int) { return n.Tomador.Endereco.UF != u"EX"_s; };
    CampoDoLeiaute municipio = linhas::Texto(u"Municipio"_s, 7, 7, 1, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.CodigoMunicipio; });
    municipio.valor = [](const TNFSe &n, int) { return QVariant(vx::TextFold::digitsOnly(n.Tomador.Endereco.CodigoMunicipio)); };
    CampoDoLeiaute particular = ValorDe(
        u"Particular"_s, F::tcStr, 1, 1, 1,
        [](const TNFSe &n, int) { return QVariant(vx::TextFold::digitsOnly(n.Prestador.IdentificacaoPrestador.CpfCnpj).size() > 11 ? u"0"_s : u"1"_s); },
        [](TNFSe &, int, const QVariant &) {});
    CampoDoLeiaute endereco = Grupo(
        u"Endereco"_s,
        {linhas::Texto(u"Logradouro"_s, 1, 55, 1, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
         linhas::Texto(u"Numero"_s, 1, 15, 1, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Numero; }),
         linhas::Texto(u"Complemento"_s, 1, 25, 1, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Complemento; }),
         linhas::Texto(u"Bairro"_s, 1, 75, 1, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Bairro; }), municipio});
    // Written only when the note names a city of incidence: a MunicipioIncidencia of 0 leaves the
    // group out. Obrigacao is 1 when the taker is responsible for the retention and 0 otherwise;
    // on reading, anything but 1 makes the provider responsible.
    CampoDoLeiaute fora = Grupo(
        u"RecolhimentoFora"_s,
        {linhas::DosValores(u"Aliquota"_s, F::tcDe6, 8, &V::Aliquota),
         ValorDe(
             u"Obrigacao"_s, F::tcInt, 1, 1, 1,
             [](const TNFSe &n, int) { return QVariant(n.Servico.ResponsavelRetencao == TnfseResponsavelRetencao::rtTomador ? 1 : 0); },
             [](TNFSe &n, int, const QVariant &v) {
                 n.Servico.ResponsavelRetencao =
                     v.toString() == u"1"_s ? TnfseResponsavelRetencao::rtTomador : TnfseResponsavelRetencao::rtPrestador;
             })},
        [](const TNFSe &n, int) { return n.Servico.MunicipioIncidencia >= 1; });
    // Some fields feed two lines: ValorPis gives ValorPIS and RetencaoPIS, ValorCofins its own
    // pair, and Aliquota the rate here and the one inside RecolhimentoFora. Lines made with Fixo
    // do not depend on the note.
    return {
        linhas::Fixo(u"Versao"_s, F::tcStr, 3, u"1.1"_s),
        linhas::Texto(u"InscricaoMunicipal"_s, 1, 5, 1, [](TNFSe &n) -> QString & { return n.Prestador.IdentificacaoPrestador.InscricaoMunicipal; }),
        Grupo(u"PASNF"_s,
              {linhas::Texto(u"Numero"_s, 1, 5, 1, [](TNFSe &n) -> QString & { return n.Numero; }),
               ValorDe(
                   u"Data"_s, F::tcDat, 10, 10, 1, [](const TNFSe &n, int) { return QVariant(n.DataEmissao); },
                   [](TNFSe &n, int, const QVariant &v) { n.DataEmissao = v.toDateTime(); })}),
        Grupo(u"Tomador"_s,
              {doTomador(cpf),
               doTomador(linhas::Texto(u"Nome"_s, 1, 50, 0, [](TNFSe &n) -> QString & { return n.Tomador.RazaoSocial; })),
               doTomador(endereco),
               doTomador(linhas::Texto(u"Email"_s, 1, 50, 1, [](TNFSe &n) -> QString & { return n.Tomador.Contato.Email; })),
               doTomador(particular)}),
        linhas::Texto(u"CidadeExecucao"_s, 1, 7, 0, [](TNFSe &n) -> QString & { return n.Servico.CodigoMunicipio; }),
        linhas::Texto(u"Descricao"_s, 1, 1000, 1, [](TNFSe &n) -> QString & { return n.Servico.Discriminacao; }),
        linhas::DosValores(u"ValorTotal"_s, F::tcDe2, 15, &V::ValorServicos),
        linhas::DosValores(u"ValorDeducao"_s, F::tcDe2, 15, &V::ValorDeducoes),
        linhas::DosValores(u"Aliquota"_s, F::tcDe6, 7, &V::Aliquota),
        linhas::DosValores(u"ValorPIS"_s, F::tcDe2, 15, &V::ValorPis),
        linhas::DosValores(u"ValorCOFINS"_s, F::tcDe2, 15, &V::ValorCofins),
        linhas::DosValores(u"RetencaoIRRF"_s, F::tcDe2, 15, &V::ValorIr),
        linhas::DosValores(u"RetencaoINSS"_s, F::tcDe2, 15, &V::ValorInss),
        linhas::DosValores(u"RetencaoPIS"_s, F::tcDe2, 15, &V::ValorPis),
        linhas::DosValores(u"RetencaoCOFINS"_s, F::tcDe2, 15, &V::ValorCofins),
        linhas::DosValores(u"RetencaoCSLL"_s, F::tcDe2, 15, &V::ValorCsll),
        linhas::Fixo(u"EnviarEmail"_s, F::tcInt, 1, 1),
        linhas::Fixo(u"TributacaoISS"_s, F::tcInt, 1, 0),
        fora,
    };
}

namespace {

// Writes the RPS from the table under the root Nota. The identifier is the digits of the RPS
// number followed by the series, so number 12-3 and series A give 123A.
class TNFSeW_ISSLencois : public TNFSeWDeUmaTabela
{
public:
    using TNFSeWDeUmaTabela::TNFSeWDeUmaTabela;
    bool GerarXml() override
    {
        NFSe.InfID.ID = vx::TextFold::digitsOnly(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
        return GerarDaTabela(u"Nota"_s, kNsNota, TVIVoNFSeProviderISSLencois::TabelaDoRps(), NFSe);
    }
};

// The "Nota" of a reply's "Retorno", whose link the response keeps; null,
// with the error said, when the reply lacks either.
const TVIVoXmlNode *notaDoRetorno(const TVIVoXmlNode &raiz, TNFSeWebserviceResponse &r)
{
    const TVIVoXmlNode *retorno = campos::filho(&raiz, u"Retorno"_s);
    if (!retorno) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return nullptr;
    }
    // Stored before the note is looked for, so a reply without Nota still leaves its link in the
    // response.
    r.Link = campos::texto(retorno, u"url"_s);
    const TVIVoXmlNode *nota = campos::filho(retorno, u"Nota"_s);
    if (!nota)
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
    return nota;
}

} // namespace

bool TVIVoNFSeProviderISSLencois::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    return EscreverComQuebras<TNFSeW_ISSLencois>(*this, nfse, ConfigGeral().QuebradeLinha, xml, alertas);
}

// Reads a returned note into n. The order matters in places: the provider's address comes before
// the city of incidence and the taker's type, which use it, and the retained amounts come before
// the totals, which add them up.
void TVIVoNFSeProviderISSLencois::LerNota(const TVIVoXmlNode &nota, TNFSe &n, const QString &quebra)
{
    const TVIVoXmlNode *raiz = &nota;
    auto t = [](const TVIVoXmlNode *g, const char16_t *e) { return campos::texto(g, QString::fromUtf16(e)); };
    auto d2 = [](const TVIVoXmlNode *g, const char16_t *e) { return campos::decimal(g, QString::fromUtf16(e), TVIVoTipoCampo::tcDe2); };
    auto d6 = [](const TVIVoXmlNode *g, const char16_t *e) { return campos::decimal(g, QString::fromUtf16(e), TVIVoTipoCampo::tcDe6); };
    // An empty mark must be skipped: QString::replace with an empty pattern matches at every
    // position and would put CR LF between all characters.
    auto linhas = [&quebra](QString s) { return quebra.isEmpty() ? s : s.replace(quebra, u"\r\n"_s); };
    // Situacao 0 means cancelled; any other value, or no element, makes the note normal.
    const bool cancelada = t(raiz, u"Situacao") == u"0"_s;
    n.SituacaoNfse = cancelada ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
    n.StatusRps = cancelada ? TStatusRPS::srCancelado : TStatusRPS::srNormal;
    n.Numero = t(raiz, u"Numero");
    n.DataEmissao = n.Competencia = campos::dataHora(raiz, u"EmissaoData"_s);
    n.CodigoVerificacao = t(raiz, u"CodigoValidacao");
    // The reply is not read for these, so whatever n held before is reset.
    n.NfseSubstituida.clear();
    n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
    n.RpsSubstituido = TIdentificacaoRps();
    n.RpsSubstituido.Tipo = TTipoRPS::trRPS;
    // Every group may be missing: it reads as empty (campos:: takes a null
    // parent as "no element").
    const TVIVoXmlNode *p = campos::filho(raiz, u"Prestador"_s);
    n.Prestador.IdentificacaoPrestador.CpfCnpj = t(p, u"Inscricao");
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = t(p, u"InscricaoMunicipal");
    n.Prestador.RazaoSocial = t(p, u"RazaoSocial");
    n.Prestador.NomeFantasia = t(p, u"NomeFantasia");
    n.OptanteSimplesNacional = t(p, u"SuperSimples") == u"0"_s ? TnfseSimNao::snNao : TnfseSimNao::snSim;
    // Read only when the group is there; without it the address n already had stays, and so does
    // the issuing body.
    if (const TVIVoXmlNode *e = campos::filho(p, u"Endereco"_s)) {
        auto &end = n.Prestador.Endereco;
        end.Endereco = t(e, u"Logradouro");
        end.Numero = t(e, u"Numero");
        end.Complemento = t(e, u"Complemento");
        end.Bairro = t(e, u"Bairro");
        end.CodigoMunicipio = t(e, u"CidadeIBGE");
        end.xMunicipio = t(e, u"Cidade");
        end.UF = t(e, u"Estado");
        end.CEP = t(e, u"Cep");
        end.CodigoPais = 1058;
        end.xPais = u"BRASIL"_s;
        n.OrgaoGerador.CodigoMunicipio = end.CodigoMunicipio;
        n.OrgaoGerador.Uf = end.UF;
    }
    // toInt gives 0 for an empty or non-numeric code, the value for which TabelaDoRps leaves
    // RecolhimentoFora out.
    n.Servico.MunicipioIncidencia = n.Prestador.Endereco.CodigoMunicipio.toInt();
    if (const TVIVoXmlNode *a = campos::filho(p, u"Atividade"_s)) {
        n.Servico.ItemListaServico = t(a, u"Codigo");
        n.Servico.xItemListaServico = t(a, u"Descricao");
        n.Servico.CodigoMunicipio = t(a, u"CidadeExecucao");
    }
    // The returned note calls the RPS PAS. No series is read from it, so the one n held is
    // emptied.
    if (const TVIVoXmlNode *pas = campos::filho(raiz, u"PAS"_s)) {
        n.IdentificacaoRps.Numero = t(pas, u"Numero");
        n.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
        n.IdentificacaoRps.Serie.clear();
        n.DataEmissaoRps = campos::dataHora(pas, u"DataGeracao"_s);
        n.dhRecebimento = campos::dataHora(pas, u"DataProcessamento"_s);
    }
    n.Servico.Discriminacao = linhas(t(raiz, u"Descricao"));
    // Without a Tomador group tom and te are null, and the fields read from them become empty
    // instead of keeping data from an earlier load.
    const TVIVoXmlNode *tom = campos::filho(raiz, u"Tomador"_s);
    n.Tomador.IdentificacaoTomador.CpfCnpj = t(tom, u"Inscricao");
    n.Tomador.IdentificacaoTomador.InscricaoMunicipal = t(tom, u"InscricaoMunicipal");
    n.Tomador.RazaoSocial = t(tom, u"Nome");
    n.Tomador.Contato.Email = t(tom, u"Email");
    n.Tomador.Contato.Telefone.clear();
    const TVIVoXmlNode *te = campos::filho(tom, u"Endereco"_s);
    auto &end = n.Tomador.Endereco;
    end.TipoLogradouro.clear();
    end.CodigoMunicipio = t(te, u"CidadeIBGE");
    end.Endereco = t(te, u"Logradouro");
    end.Numero = t(te, u"Numero");
    end.Complemento = t(te, u"Complemento");
    end.Bairro = t(te, u"Bairro");
    end.xMunicipio = t(te, u"Cidade");
    end.UF = t(te, u"Estado");
    end.CEP = t(te, u"Cep");
    // Anything but 1 gives tpPF. A company counts as local when its city code is blank or equals
    // the provider's: 1234567 against 7654321 gives tpPJforaMunicipio.
    if (t(te, u"TipoPessoa") != u"1"_s)
        n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
    else
        n.Tomador.IdentificacaoTomador.Tipo = end.CodigoMunicipio.trimmed().isEmpty() ||
                                                      end.CodigoMunicipio == n.Prestador.Endereco.CodigoMunicipio
                                                  ? TTipoPessoa::tpPJdoMunicipio
                                                  : TTipoPessoa::tpPJforaMunicipio;
    TValores &v = n.Servico.Valores;
    v.BaseCalculo = d2(raiz, u"BaseDeCalculo");
    v.ValorIss = d2(raiz, u"ValorISS");
    v.ValorServicos = d2(raiz, u"ValorTotal");
    v.ValorDeducoes = d2(raiz, u"ValorDeducao");
    v.Aliquota = d6(raiz, u"Aliquota");
    v.ValorPis = d2(raiz, u"ValorPIS");
    v.ValorCofins = d2(raiz, u"ValorCOFINS");
    // The five retained amounts fill the amounts themselves; a marker says
    // an amount was retained when it is above zero.
    struct Retencao
    {
        const char16_t *elemento;
        Decimal TValores::*valor;
        TnfseSimNao TValores::*retido;
    } retencoes[] = {{u"RetencaoIRRF", &TValores::ValorIr, &TValores::RetidoIr},
                     {u"RetencaoINSS", &TValores::ValorInss, &TValores::RetidoInss},
                     {u"RetencaoPIS", &TValores::ValorPis, &TValores::RetidoPis},
                     {u"RetencaoCOFINS", &TValores::ValorCofins, &TValores::RetidoCofins},
                     {u"RetencaoCSLL", &TValores::ValorCsll, &TValores::RetidoCsll}};
    for (const Retencao &r : retencoes) {
        // An absent element leaves the amount read above and the marker as they were; a present
        // one replaces both. RetencaoIRRF 15.00 gives ValorIr 15.00 and RetidoIr snSim, while 0.00
        // gives snNao.
        if (!campos::filho(raiz, QString::fromUtf16(r.elemento)))
            continue;
        v.*(r.valor) = d2(raiz, r.elemento);
        v.*(r.retido) = v.*(r.valor) > Decimal() ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    }
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    // Services of 1000.00 with PIS 6.50, COFINS 30.00 and IR 15.00 give federal retentions of
    // 51.50 and a net value of 948.50. Other retentions, withheld ISS and discounts are not read
    // from the reply: the values n already holds count.
    v.ValorLiquidoNfse = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                         v.DescontoIncondicionado - v.DescontoCondicionado;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    const TVIVoXmlNode *c = campos::filho(raiz, u"Cancelamento"_s);
    n.NfseCancelamento.DataHora = campos::dataHora(c, u"DataCancelamento"_s);
    // Here a valid date is the only sign of a cancellation; the reason code read next does not
    // count.
    n.NfseCancelamento.Sucesso = n.NfseCancelamento.DataHora.isValid();
    n.NfseCancelamento.Pedido.CodigoCancelamento = t(c, u"MotivoCodigo");
    if (const TVIVoXmlNode *info = campos::filho(raiz, u"Informacoes"_s)) {
        QStringList l;
        // Each item becomes a line of its own in the complementary information.
        for (const TVIVoXmlNode *i : campos::filhos(info, u"Informacao"_s))
            l << i->Content();
        n.InformacoesComplementares = linhas(l.join(u"\r\n"_s).trimmed());
    }
    n.NomeArq = n.Numero + u"-nfse.xml"_s;
}

// Loads a document into n and tells which kind it is. An RPS is read with the table that wrote it,
// anything else as a returned note, and both paths return true.
bool TVIVoNFSeProviderISSLencois::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                               TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    // raiz points into doc, so doc has to live until the reading is done.
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    // The RPS written here has its PASNF group; a word in a text decides nothing.
    if (raiz.Childrens().FindAnyNs(u"PASNF"_s)) {
        tipo = TtpXML::txmlRPS;
        LerCampos(raiz, TabelaDoRps(), n);
        // Turns the configured mark back into real line breaks; as in LerNota, an empty mark must
        // not reach replace.
        if (!ConfigGeral().QuebradeLinha.isEmpty())
            n.Servico.Discriminacao.replace(ConfigGeral().QuebradeLinha, u"\r\n"_s);
        return true;
    }
    tipo = TtpXML::txmlNFSe;
    LerNota(raiz, n, ConfigGeral().QuebradeLinha);
    // Read for the component, the note carries the name its file gets,
    // long or short as the shop names its notes.
    if (NotasFiscais())
        n.NomeArq = NotasFiscais()->VIVoNFSe().GetNumID(n) + u"-nfse.xml"_s;
    // The note names its activity's description itself.
    CompletarNotaDevolvida(*this, n, {.descricaoDoServico = false});
    return true;
}

// Registration, password and namespace are taken from the settings when the transport is made, so
// one made earlier does not see later changes. Turning the certificate off acts on the connection
// itself, which this object only refers to.
std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderISSLencois::CriarTransporte()
{
    const auto &e = Configuracoes().Geral().Emitente;
    m_ssl.UseCertificateHTTP = false;
    return std::make_unique<TransporteISSLencois>(m_ssl, e.InscMun, e.WSSenha(), NameSpaceDoServico(Configuracoes(), *this));
}

TabelaDeCampos TVIVoNFSeProviderISSLencois::TabelaDaCidade() const { return TabelaDoRps(); }

// Collects the reply's errors, whether grouped under Erros or placed straight under the root. The
// two names passed in are ignored, as the ones used here are fixed. A null root adds nothing.
void TVIVoNFSeProviderISSLencois::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &,
                                                         const QString &)
{
    if (!raiz)
        return;
    const TVIVoXmlNode *lista = campos::filho(raiz, u"Erros"_s);
    for (const TVIVoXmlNode *e : campos::filhos(lista ? lista : raiz, u"Erro"_s)) {
        const QString descricao = campos::texto(e, u"Descricao"_s);
        // An Erro without a Descricao gives its own text as the message, so the error is not lost.
        r.Erro(campos::texto(e, u"Codigo"_s), descricao.isEmpty() ? e->Content().trimmed() : descricao,
               campos::texto(e, u"AvisoTecnico"_s));
    }
}

// Handles the reply to an issue: errors end the work, then Retorno and its Nota are required, and
// the note is loaded, copied to the response and saved.
void TVIVoNFSeProviderISSLencois::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    TratarRespostaXml(r, [&](const TVIVoXmlNode &raiz) {
        ProcessarMensagemErros(&raiz, r, u"Erros"_s, u"Erro"_s);
        if (!r.Erros.isEmpty())
            return;
        const TVIVoXmlNode *nota = notaDoRetorno(raiz, r);
        if (!nota)
            return;
        TNotasFiscais &notas = NotasOuFalha();
        // The component's first note takes the reply. With none there the target is null, and the
        // note to use from here on is the one returned.
        TNotaFiscal &alvo = CarregarXmlNfse(notas.Count() > 0 ? &notas.Items(0) : nullptr, nota->OuterXml());
        const TNFSe &n = alvo.NFSe();
        r.CodigoVerificacao = n.CodigoVerificacao;
        // The derived response has a field that hides the base's field of the same name; both are
        // filled so that readers of either type see the code.
        static_cast<TNFSeWebserviceResponse &>(r).CodigoVerificacao = n.CodigoVerificacao;
        r.NumeroNota = n.Numero;
        r.NumeroLote = n.NumeroLote;
        r.Data = n.DataEmissao;
        r.DataCanc = n.NfseCancelamento.DataHora;
        r.NumeroRps = n.IdentificacaoRps.Numero;
        // LerNota reads no link, so the one from Retorno is copied before the note is saved.
        alvo.NFSe().Link = r.Link;
        SalvarXmlNfse(alvo);
    });
}

// Checks the request and builds the cancellation message. The tests form one chain, so only the
// first missing item is reported, and with an error present no message is built.
void TVIVoNFSeProviderISSLencois::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    if (c.NumeroNFSe.isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    else if (c.NumeroRps == 0)
        r.Erro(u"X102"_s, u"Número do RPS não informado. - PAS"_s);
    else if (!c.DataEmissaoNFSe.isValid())
        r.Erro(u"X122"_s, u"Data Emissão da NFSe não informada."_s);
    else if (c.MotCancelamento.isEmpty())
        r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
    else if (c.CodCancelamento.isEmpty())
        r.Erro(u"X109"_s, u"Código de Cancelamento não informado."_s);
    else if (c.CodVerificacao.isEmpty())
        r.Erro(u"X117"_s, u"Código de Verificação/Validação não informado."_s);
    if (!r.Erros.isEmpty())
        return;
    // Texts are escaped because they may hold markup characters; the RPS number and the date,
    // formatted here, cannot. PASNF carries the RPS number, while NotaNumero is that of the issued
    // note.
    r.ArquivoEnvio = u"<Nota xmlns=\""_s + kNsCancelamento + u"\"><Versao>1.1</Versao><InscricaoMunicipal>"_s +
                     EscaparValor(Configuracoes().Geral().Emitente.InscMun.trimmed()) + u"</InscricaoMunicipal><PASNF><Numero>"_s +
                     QString::number(c.NumeroRps) + u"</Numero><Data>"_s + c.DataEmissaoNFSe.toString(u"yyyy-MM-dd"_s) +
                     u"</Data></PASNF><NotaNumero>"_s + EscaparValor(c.NumeroNFSe) + u"</NotaNumero><CodigoValidacao>"_s +
                     EscaparValor(c.CodVerificacao) + u"</CodigoValidacao><DescricaoCancelamento>"_s +
                     EscaparValor(c.MotCancelamento) + u"</DescricaoCancelamento><CodigoCancelamento>"_s +
                     EscaparValor(c.CodCancelamento) + u"</CodigoCancelamento></Nota>"_s;
}

// Reads the note from the reply to a cancellation, copies its codes and dates to the response and
// loads it over the component's first note.
void TVIVoNFSeProviderISSLencois::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    TratarRespostaXml(r, [&](const TVIVoXmlNode &raiz) {
        ProcessarMensagemErros(&raiz, r, u"Erros"_s, u"Erro"_s);
        const TVIVoXmlNode *nota = notaDoRetorno(raiz, r);
        if (!nota)
            return;
        r.CodigoVerificacao = campos::texto(nota, u"CodigoValidacao"_s);
        static_cast<TNFSeWebserviceResponse &>(r).CodigoVerificacao = r.CodigoVerificacao;
        r.NumeroNota = r.RetCancelamento.NumeroNota = campos::texto(nota, u"Numero"_s);
        // A note without Cancelamento is reported as an error. The dates and the success texts
        // come only with a PAS inside the group; the note is loaded in each of these cases.
        const TVIVoXmlNode *c = campos::filho(nota, u"Cancelamento"_s);
        if (!c)
            r.Erro(u"X209"_s, u"Retorno do Cancelamento não encontrado."_s);
        else if (const TVIVoXmlNode *pas = campos::filho(c, u"PAS"_s)) {
            r.Data = r.DataCanc = campos::dataHora(pas, u"DataGeracao"_s);
            r.RetCancelamento.DataHora = campos::dataHora(pas, u"DataProcessamento"_s);
            r.RetCancelamento.Situacao = u"Nota Cancelada"_s;
            r.RetCancelamento.Sucesso = r.RetCancelamento.MsgCanc = u"NFS-e Cancelada com Sucesso"_s;
        }
        TNotasFiscais &notas = NotasOuFalha();
        CarregarXmlNfse(notas.Count() > 0 ? &notas.Items(0) : nullptr, nota->OuterXml());
    });
}

} // namespace vx::nfse
