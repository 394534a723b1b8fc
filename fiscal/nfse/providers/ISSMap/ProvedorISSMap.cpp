/*
 * Talks to ISSMap over REST with messages whose values are encrypted one by one. A Preparar method
 * checks the request, leaves the message in the response and sets m_metodo and m_caminho, which
 * CriarTransporte hands to the transport, so preparation has to come first. Amounts and dates are
 * formatted, then encrypted with the emitter's authorisation key. The replies carry a numeric code
 * and perhaps a link, which lerResposta reads with the help of the error catalogue. LerDocumento
 * loads saved notes and RPS files, whose values are plain.
 */
#include "fiscal/nfse/providers/ISSMap/ProvedorISSMap.h"

#include "core/util/LibCrypto.h"
#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/CamposPorNome.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/EnvioDosProprios.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteRestDaCidade.h"

#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;
namespace campos = vx::dfe::campos;

namespace vx::nfse {

// The body runs after the base constructor, so these two settings replace whatever was there
// before.
TVIVoNFSeProviderISSMap::TVIVoNFSeProviderISSMap(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDaLinha(c, ssl, d, DefinicaoPadrao())
{
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().ModoEnvio = TmodoEnvio::meUnitario;
}

QString TVIVoNFSeProviderISSMap::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderISSMap"));
}

void TVIVoNFSeProviderISSMap::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderISSMap>(u"TVIVoNFSeProviderISSMap"_s);
}

// Turns the key text into an AES key of a legal size: Windows-1252 bytes, cut at 32 and filled
// with zero bytes up to 16, 24 or 32. A key of 20 characters becomes 24 bytes, the last 4 zero;
// one of 40 loses its last 8. CriptografarTexto picks the cipher by this size.
QByteArray TVIVoNFSeProviderISSMap::ChaveDoSistema(const QString &chave)
{
    QByteArray k = ParaWindows1252(chave).left(32);
    const int tamanho = k.size() <= 16 ? 16 : k.size() <= 24 ? 24 : 32;
    k.append(QByteArray(tamanho - k.size(), '\0'));
    return k;
}

// Encrypts one value with AES in ECB mode and returns it in Base64. An empty text gives an empty
// result, not an encrypted block, and GerarRps relies on that to tell missing fields. A failure in
// the library throws instead of returning a partial value.
QString TVIVoNFSeProviderISSMap::CriptografarTexto(const QString &texto, const QString &chave)
{
    if (texto.isEmpty())
        return {};
    const QByteArray k = ChaveDoSistema(chave);
    QByteArray dados = ParaWindows1252(texto);
    // The block size is 16: 10 bytes get 6 zero bytes, exactly 16 get none.
    if (dados.size() % 16)
        dados.append(QByteArray(16 - dados.size() % 16, '\0'));
    const EVP_CIPHER *cifra = k.size() == 16   ? libcrypto().EVP_aes_128_ecb()
                              : k.size() == 24 ? libcrypto().EVP_aes_192_ecb()
                                               : libcrypto().EVP_aes_256_ecb();
    EVP_CIPHER_CTX *ctx = libcrypto().EVP_CIPHER_CTX_new();
    QByteArray saida(dados.size() + 16, '\0');
    int n1 = 0, n2 = 0;
    // The calls run in this order and stop at the first failure, a null context included. Padding
    // is switched off because the data is already filled with zeros; left on, OpenSSL would add a
    // whole block of its own to every value.
    const bool ok =
        ctx &&
        libcrypto().EVP_EncryptInit_ex(ctx, cifra, nullptr, reinterpret_cast<const unsigned char *>(k.constData()),
                                       nullptr) == 1 &&
        libcrypto().EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
        libcrypto().EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(saida.data()), &n1,
                                      reinterpret_cast<const unsigned char *>(dados.constData()),
                                      int(dados.size())) == 1 &&
        libcrypto().EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(saida.data()) + n1, &n2) == 1;
    // Freed before the test, so the throw below does not leak it; OpenSSL accepts null here.
    libcrypto().EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        throw EVIVoNFSeException(u"Não foi possível criptografar os valores com a chave de autorização."_s);
    // Cuts the buffer to the bytes written: 16 bytes then give 24 Base64 characters, 32 give 44.
    saida.resize(n1 + n2);
    return QString::fromLatin1(saida.toBase64());
}

// Formats an amount with two decimals and no zero before the point: 12.5 gives 12.50, 0.5 gives
// .50. Zero and negative amounts give an empty text, which counts as missing, unless forcar is
// set; then 0 gives .00 and -0.5 gives -.50.
QString TVIVoNFSeProviderISSMap::TextoDoValor(const Decimal &valor, bool forcar)
{
    if (valor <= Decimal() && !forcar)
        return {};
    QString t = valor.toString(2);
    if (t.startsWith(u"0."_s))
        t.remove(0, 1);
    else if (t.startsWith(u"-0."_s))
        t.remove(1, 1);
    return t;
}

// Builds the rps element. The whole table is filled first, encrypting as it goes, so a failure
// throws before anything is written; the loop then writes the elements in table order. alertas may
// be null when the warnings are not wanted.
QString TVIVoNFSeProviderISSMap::GerarRps(const TNFSe &n, QStringList *alertas)
{
    const auto &e = Configuracoes().Geral().Emitente;
    const QString chave = e.WSChaveAutoriz();
    auto T = [&chave](const QString &t) { return CriptografarTexto(t, chave); };
    auto V = [&chave](const Decimal &v, bool forcar = false) { return CriptografarTexto(TextoDoValor(v, forcar), chave); };
    // An invalid date formats as an empty text and so counts as missing.
    auto D = [&chave](const QDateTime &d) { return CriptografarTexto(d.toString(u"yyyy-MM-ddTHH:mm:ss"_s), chave); };
    const TValores &v = n.Servico.Valores;
    QString descricao = n.Servico.Discriminacao;
    // The opposite of the replacement LerDocumento makes when it reads a text back.
    descricao.replace(u"\r\n"_s, ConfigGeral().QuebradeLinha);
    // One element of the message; ocorrencia 0 marks one that is left out when empty, 1 one that
    // must appear.
    struct Campo
    {
        const char16_t *elemento;
        int max;
        int ocorrencia;
        QString valor;
    };
    // Key is the one value not encrypted. The note's number feeds both numeroNfse and numeroNFSE,
    // and the RPS date both emission dates. Deductions and credit are forced, so a note without
    // them sends an encrypted .00.
    const Campo tabela[] = {
        {u"aliquota", 5, 1, V(v.Aliquota)},
        {u"status", 10, 1, T(u"normal"_s)},
        {u"cepPrestador", 8, 1, T(n.Prestador.Endereco.CEP)},
        {u"cepTomador", 8, 1, T(n.Tomador.Endereco.CEP)},
        {u"cidadePrestador", 100, 1, T(n.Prestador.Endereco.xMunicipio)},
        {u"cidadeTomador", 100, 1, T(n.Tomador.Endereco.xMunicipio)},
        {u"codigoServicoPrestado", 5, 1, T(n.Servico.ItemListaServico)},
        {u"cpfCnpjPrestador", 14, 1, T(n.Prestador.IdentificacaoPrestador.CpfCnpj)},
        {u"cpfCnpjTomador", 14, 1, T(n.Tomador.IdentificacaoTomador.CpfCnpj)},
        {u"numeroNfse", 15, 1, T(n.Numero)},
        {u"dataHoraEmissao", 19, 1, D(n.DataEmissaoRps)},
        {u"descServico", 4000, 1, T(descricao)},
        {u"emailPrestador", 60, 0, T(n.Prestador.Contato.Email)},
        {u"emailTomador", 60, 0, T(n.Tomador.Contato.Email)},
        {u"enderecoPrestador", 120, 1, T(n.Prestador.Endereco.Endereco)},
        {u"enderecoTomador", 120, 1, T(n.Tomador.Endereco.Endereco)},
        {u"estadoPrestador", 2, 1, T(n.Prestador.Endereco.UF)},
        {u"estadoTomador", 2, 1, T(n.Tomador.Endereco.UF)},
        {u"ieRgPrestador", 30, 0, T(n.Prestador.IdentificacaoPrestador.InscricaoEstadual)},
        {u"ieRgTomador", 30, 0, T(n.Tomador.IdentificacaoTomador.InscricaoEstadual)},
        {u"imPrestador", 30, 0, T(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal)},
        {u"imTomador", 30, 0, T(n.Tomador.IdentificacaoTomador.InscricaoMunicipal)},
        {u"Key", 19, 1, e.WSChaveAcesso()},
        {u"localExecucao", 32, 1, T(n.Servico.CodigoMunicipio)},
        {u"motivoCancelamento", 500, 0, T(n.MotivoCancelamento)},
        {u"nomeRazaoPrestador", 120, 1, T(n.Prestador.RazaoSocial)},
        {u"nomeRazaoTomador", 120, 1, T(n.Tomador.RazaoSocial)},
        {u"numeroRPS", 19, 1, T(n.IdentificacaoRps.Numero)},
        {u"retidoNaFonte", 1, 1, T(v.IssRetido == TnfseSituacaoTributaria::stRetencao ? u"S"_s : u"N"_s)},
        {u"servicoPrestado", 1000, 0, T(n.Servico.xItemListaServico)},
        {u"valorBaseCalculo", 15, 1, V(v.BaseCalculo)},
        {u"valorDeducoes", 15, 1, V(v.ValorDeducoes, true)},
        {u"valorIss", 15, 1, V(v.ValorIss)},
        {u"valorNota", 15, 1, V(v.ValorLiquidoNfse)},
        {u"naturezaOperacao", 100, 1, T(NaturezaOperacaoToStr(n.NaturezaOperacao))},
        {u"valorCredito", 15, 1, V(n.ValorCredito, true)},
        {u"numeroNFSE", 19, 1, T(n.Numero)},
        {u"dataHoraEmissaoRPS", 19, 1, D(n.DataEmissaoRps)},
        {u"resposta", 3, 1, T(n.NumeroLote)},
    };
    // Every encrypted value is 24 Base64 characters at least: the system's
    // short maximums apply to the plain values, so only emptiness is told.
    QString xml = u"<rps>"_s;
    for (const Campo &c : tabela) {
        const QString nome = QString::fromUtf16(c.elemento);
        // An empty optional value writes nothing; an empty required one writes an empty element
        // and a warning, as aliquota does when the rate is 0.
        if (c.valor.isEmpty()) {
            if (c.ocorrencia == 0)
                continue;
            if (alertas)
                *alertas << u"#1 %1: Nenhum valor informado"_s.arg(nome);
            xml += u'<' + nome + u"/>"_s;
            continue;
        }
        // Escaping matters for Key, which is plain; Base64 holds no markup characters.
        xml += u'<' + nome + u'>' + EscaparValor(c.valor) + u"</"_s + nome + u'>';
    }
    return xml + u"</rps>"_s;
}

// Missing values end up as warnings only: the RPS is still written and the result is true.
bool TVIVoNFSeProviderISSMap::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    xml = GerarRps(nfse, &alertas);
    return true;
}

// Reads a saved document into n and decides its type by the NOTA element, as the root or directly
// below it; without one the root itself is read as an RPS. Values are taken as plain text, with no
// decryption, and the element names differ from those GerarRps writes.
bool TVIVoNFSeProviderISSMap::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                           TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    const QString quebra = ConfigGeral().QuebradeLinha;
    // An empty mark is skipped, since QString::replace with an empty pattern would insert CR LF at
    // every position.
    auto linhas = [&quebra](QString s) { return quebra.isEmpty() ? s : s.replace(quebra, u"\r\n"_s); };
    const TVIVoXmlNode *nota = raiz.LocalName() == u"NOTA"_s ? &raiz : campos::filho(&raiz, u"NOTA"_s);
    auto t = [](const TVIVoXmlNode *g, const char16_t *e) { return campos::texto(g, QString::fromUtf16(e)); };
    auto d2 = [](const TVIVoXmlNode *g, const char16_t *e) { return campos::decimal(g, QString::fromUtf16(e), TVIVoTipoCampo::tcDe2); };
    TValores &v = n.Servico.Valores;
    if (!nota) {
        // A plain RPS file.
        tipo = TtpXML::txmlRPS;
        const TVIVoXmlNode *r = &raiz;
        n.NumeroLote = t(r, u"LOTE");
        n.IdentificacaoRps.Numero = t(r, u"SEQUENCIA");
        // Date and time come in two elements and are parsed as one text; if either is missing the
        // parse fails and the date is invalid.
        n.DataEmissao = QDateTime::fromString(t(r, u"DATAEMISSAO") + u' ' + t(r, u"HORAEMISSAO"), u"dd/MM/yyyy HH:mm:ss"_s);
        n.Situacao = campos::inteiro(r, u"SITUACAO"_s);
        n.Servico.ItemListaServico = t(r, u"ATIVIDADE");
        n.Servico.Discriminacao = linhas(t(r, u"OBSERVACAO"));
        v.IssRetido = t(r, u"RETIDO") == u"S"_s ? TnfseSituacaoTributaria::stRetencao : TnfseSituacaoTributaria::stNormal;
        v.Aliquota = d2(r, u"ALIQUOTAAPLICADA");
        v.ValorDeducoes = d2(r, u"DEDUCAO");
        v.valorOutrasRetencoes = d2(r, u"IMPOSTO");
        v.ValorIssRetido = d2(r, u"RETENCAO");
        v.ValorPis = d2(r, u"PIS");
        v.ValorCofins = d2(r, u"COFINS");
        v.ValorInss = d2(r, u"INSS");
        v.ValorIr = d2(r, u"IR");
        v.ValorCsll = d2(r, u"CSLL");
        n.Tomador.IdentificacaoTomador.CpfCnpj = t(r, u"CPFCNPJ");
        n.Tomador.IdentificacaoTomador.InscricaoEstadual = t(r, u"RGIE");
        n.Tomador.RazaoSocial = t(r, u"NOMERAZAO");
        n.Tomador.NomeFantasia = t(r, u"NOMEFANTASIA");
        n.Tomador.Endereco.CodigoMunicipio = t(r, u"MUNICIPIO");
        n.Tomador.Endereco.Bairro = t(r, u"BAIRRO");
        n.Tomador.Endereco.CEP = t(r, u"CEP");
        n.Tomador.Endereco.TipoLogradouro = t(r, u"PREFIXO");
        n.Tomador.Endereco.Endereco = t(r, u"LOGRADOURO");
        n.Tomador.Endereco.Complemento = t(r, u"COMPLEMENTO");
        n.Tomador.Endereco.Numero = t(r, u"NUMERO");
        n.Tomador.Contato.Email = t(r, u"EMAIL");
        n.Vencimento = QDateTime(QDate::fromString(t(r, u"DATAVENCIMENTO"), u"dd/MM/yyyy"_s), QTime(0, 0));
        if (const TVIVoXmlNode *s = campos::filho(r, u"SERVICOS"_s)) {
            // Emptied before it is filled, so reading into a used note does not double its
            // services; without SERVICOS the old list stays.
            n.Servico.ItemServico.Clear();
            for (const TVIVoXmlNode *e : campos::filhos(s, u"SERVICO"_s)) {
                auto &i = n.Servico.ItemServico.New();
                i.Descricao = linhas(t(e, u"DESCRICAO"));
                i.ValorUnitario = d2(e, u"VALORUNIT");
                i.Quantidade = campos::decimal(e, u"QUANTIDADE"_s, TVIVoTipoCampo::tcDe4);
                // Worked out, not read: 10.00 times 2.5 gives 25.00. The discount is kept apart
                // and not taken off.
                i.ValorTotal = i.ValorUnitario * i.Quantidade;
                i.DescontoIncondicionado = d2(e, u"DESCONTO");
            }
        }
        return true;
    }
    tipo = TtpXML::txmlNFSe;
    const TVIVoXmlNode *r = nota;
    const QString dataCancel = t(r, u"DATACANCEL"), horaCancel = t(r, u"HORACANCEL");
    // Parsed only when both texts hold a digit; otherwise DataHora keeps its value.
    if (dataCancel.contains(QRegularExpression(u"\\d"_s)) && horaCancel.contains(QRegularExpression(u"\\d"_s)))
        n.NfseCancelamento.DataHora = QDateTime::fromString(dataCancel + u' ' + horaCancel, u"dd/MM/yyyy HH:mm:ss"_s);
    n.MotivoCancelamento = t(r, u"MOTIVOCANCEL");
    n.JustificativaCancelamento = t(r, u"JUSTCANCEL");
    // One of three signs is enough for a cancelled note: a valid date, a reason or a
    // justification. Without them SituacaoNfse is left alone.
    n.NfseCancelamento.Sucesso = n.NfseCancelamento.DataHora.isValid() || !n.MotivoCancelamento.isEmpty() ||
                                 !n.JustificativaCancelamento.isEmpty();
    if (n.NfseCancelamento.Sucesso)
        n.SituacaoNfse = TStatusNFSe::snCancelado;
    // The parser has already unescaped the text once; an ampersand entity still left in it would
    // spoil the link's parameters.
    n.Link = t(r, u"LINK").replace(u"&amp;"_s, u"&"_s);
    n.NumeroLote = t(r, u"LOTE");
    n.Numero = n.InfID.ID = t(r, u"COD");
    n.Situacao = campos::inteiro(r, u"SITCOD"_s);
    n.IdentificacaoRps.Numero = t(r, u"SEQUENCIA");
    // The verification code arrives in the element named RPS; the RPS number itself is in
    // SEQUENCIA.
    n.CodigoVerificacao = t(r, u"RPS");
    // Month and year give the first day of that month at midnight. Both must be above zero, so a
    // missing part leaves Competencia as it was.
    const int mes = campos::inteiro(r, u"MESCOMP"_s), ano = campos::inteiro(r, u"ANOCOMP"_s);
    if (mes > 0 && ano > 0)
        n.Competencia = QDateTime(QDate(ano, mes, 1), QTime(0, 0));
    // With both elements missing the text is a lone space, which the trim detects, and DataEmissao
    // is kept.
    const QString data = t(r, u"DATA") + u' ' + t(r, u"HORA");
    if (!data.trimmed().isEmpty())
        n.DataEmissao = QDateTime::fromString(data, u"dd/MM/yyyy HH:mm:ss"_s);
    n.OptanteSimplesNacional = t(r, u"PRESTSUPERSIMP") == u"S"_s ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    n.OutrasInformacoes = linhas(t(r, u"OBSSERVICO"));
    n.Servico.ItemListaServico = t(r, u"ATIVCOD");
    n.Servico.xItemListaServico = t(r, u"ATIVDESC");
    n.Servico.CodigoMunicipio = t(r, u"TOMMUNICIPIOCOD");
    n.Servico.MunicipioIncidencia = t(r, u"TOMMUNICIPIOCOD").toInt();
    // A value other than N or S leaves IssRetido as it was.
    if (t(r, u"RETIDO") == u"N"_s)
        v.IssRetido = TnfseSituacaoTributaria::stNormal;
    else if (t(r, u"RETIDO") == u"S"_s)
        v.IssRetido = TnfseSituacaoTributaria::stRetencao;
    v.BaseCalculo = d2(r, u"BASECALC");
    v.ValorServicos = d2(r, u"VALORTOTALSERVICOS");
    v.ValorIss = d2(r, u"IMPOSTO");
    v.ValorDeducoes = d2(r, u"DEDUCAO");
    v.valorOutrasRetencoes = v.ValorIssRetido = d2(r, u"RETENCAO");
    v.ValorPis = d2(r, u"PIS");
    v.ValorCofins = d2(r, u"COFINS");
    v.ValorInss = d2(r, u"INSS");
    v.ValorIr = d2(r, u"IR");
    v.ValorCsll = d2(r, u"CSLL");
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    // These six are added to what OutrasRetencoes already holds, so n is expected to arrive with
    // it at zero. ICMS 5.00 and OUTROSTRIBUTOS 2.00 then give 7.00.
    for (const char16_t *e : {u"ICMS", u"IOF", u"CIDE", u"OUTROSTRIBUTOS", u"OUTRASRETENCOES", u"IPI"})
        v.OutrasRetencoes = v.OutrasRetencoes + d2(r, e);
    v.Aliquota = campos::decimal(r, u"ALIQUOTA"_s, TVIVoTipoCampo::tcDe4);
    n.Prestador.RazaoSocial = n.Prestador.NomeFantasia = t(r, u"PRESTNOMERAZAO");
    n.Prestador.IdentificacaoPrestador.CpfCnpj = t(r, u"PRESTCPFCNPJ");
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = t(r, u"PRESTCODMOBILIARIO");
    n.Prestador.Endereco.Endereco = t(r, u"PRESTPREFIXODESC") + u' ' + t(r, u"PRESTLOGDESC");
    n.Prestador.Endereco.Numero = t(r, u"PRESTNUMERO");
    n.Prestador.Endereco.Bairro = t(r, u"PRESTBAIRRODESC");
    n.Prestador.Endereco.CodigoMunicipio = t(r, u"PRESTMUNICIPIOCOD");
    n.Prestador.Endereco.xMunicipio = t(r, u"PRESTMUNICIPIODESC");
    n.Prestador.Endereco.UF = t(r, u"PRESTMUNICIPIOUF");
    n.Prestador.Endereco.CEP = t(r, u"PRESTCEP");
    n.Tomador.RazaoSocial = t(r, u"TOMNOMERAZAO");
    n.Tomador.IdentificacaoTomador.CpfCnpj = t(r, u"TOMCPFCNPJ");
    n.Tomador.IdentificacaoTomador.InscricaoMunicipal = t(r, u"TOMINSCRICAOMUN");
    n.Tomador.Endereco.Endereco = t(r, u"TOMPREFIXODESC") + u' ' + t(r, u"TOMLOGDESC");
    n.Tomador.Endereco.Numero = t(r, u"TOMNUMERO");
    n.Tomador.Endereco.Bairro = t(r, u"TOMBAIRRODESC");
    n.Tomador.Endereco.CodigoMunicipio = t(r, u"TOMMUNICIPIOCOD");
    n.Tomador.Endereco.xMunicipio = t(r, u"TOMMUNICIPIODESC");
    n.Tomador.Endereco.UF = t(r, u"TOMMUNICIPIOUF");
    n.Tomador.Endereco.CEP = t(r, u"TOMCEP");
    if (const TVIVoXmlNode *s = campos::filho(r, u"SERVICOS"_s)) {
        n.Servico.ItemServico.Clear();
        for (const TVIVoXmlNode *e : campos::filhos(s, u"SERVICO"_s)) {
            auto &i = n.Servico.ItemServico.New();
            i.CodServ = t(e, u"CODIGO");
            i.Descricao = linhas(t(e, u"DESCRICAO"));
            i.Quantidade = d2(e, u"QUANTIDADE");
            i.ValorUnitario = d2(e, u"VALOR");
            i.DescontoIncondicionado = d2(e, u"DESCONTO");
            i.ValorTotal = i.Quantidade * i.ValorUnitario;
            i.Tributavel = TnfseSimNao::snSim;
        }
    }
    // Services of 1000.00 with deductions of 100.00 and withheld ISS of 27.00 give a net value of
    // 873.00; the federal retentions do not enter. The total on the next line takes off the
    // discounts alone, so it stays 1000.00.
    v.ValorLiquidoNfse = v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado + v.ValorIssRetido);
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    return true;
}

// The parameter is trimmed first, so one made of blanks counts as missing. The caller gets an
// exception and not an error in the response, which stops the preparation.
QString TVIVoNFSeProviderISSMap::codigoCidade() const
{
    const QString c = ConfigGeral().Params.ValorParametro(u"CodigoCidade"_s).trimmed();
    // Without its number every path would name no city: the request would
    // reach some other service of the system, never this city's.
    if (c.isEmpty())
        throw EVIVoNFSeException(u"A cidade não tem o parâmetro CodigoCidade na tabela de cidades do ISSMap: "
                                 u"configure o número da cidade no sistema antes de enviar."_s);
    return c;
}

// Builds the transport for the path and method the last Preparar method left in the two members;
// they describe one request and are stale for the next until it is prepared.
std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderISSMap::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = false;
    // An empty reply is a failure; the document comes without its declaration.
    TransporteRestDaCidade::Forma forma;
    forma.contentType = QByteArrayLiteral("application/xml");
    forma.exigirConteudo = true;
    // Trimmed twice: first so that the declaration stands at the very start, then to drop the line
    // break it leaves behind.
    forma.resposta = [](const QString &r) { return RemoverDeclaracaoXml(r.trimmed()).trimmed(); };
    return std::make_unique<TransporteRestDaCidade>(m_ssl, m_caminho, m_metodo, QString(), forma);
}

// Checks the number of notes, then joins the RPS of all of them, in order, into one message with
// no element around them. With an error present it returns before writing an RPS or setting the
// path.
void TVIVoNFSeProviderISSMap::PrepararEmitir(TNFSeEmiteResponse &r)
{
    TNotasFiscais &notas = NotasOuFalha();
    if (notas.Count() == 0)
        r.Erro(u"X002"_s, u"Nenhum RPS adicionado ao componente."_s);
    if (notas.Count() > r.MaxRps)
        r.Erro(u"X003"_s, u"Conjunto de DPS transmitidos (máximo de %1 DPS) excedido. Quantidade atual: %2"_s.arg(r.MaxRps).arg(
                              notas.Count()));
    if (!r.Erros.isEmpty())
        return;
    // Asked for before the loop, so a missing city code throws before an RPS is generated.
    const QString cidade = codigoCidade();
    QString mensagem;
    for (int i = 0; i < notas.Count(); ++i) {
        TNotaFiscal &nota = notas.Items(i);
        GerarRpsSemQuebras(nota);
        mensagem += nota.XmlRps;
    }
    r.ArquivoEnvio = mensagem;
    m_metodo = QByteArrayLiteral("POST");
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    // City 45 outside production gives /teste/enviar/45.
    m_caminho = (producao ? u"/novo/enviar/"_s : u"/teste/enviar/"_s) + cidade;
}

// Puts the whole query in the path: city, emitter's CNPJ, taker's CNPJ or CPF, RPS number. The RPS
// number is tested first and only one error is reported.
void TVIVoNFSeProviderISSMap::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (r.NumeroRps.isEmpty())
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
    else if (r.CNPJCPFTomador.isEmpty())
        r.Erro(u"X127"_s, u"CNPJ do Tomador não informado."_s);
    if (!r.Erros.isEmpty())
        return;
    // Each part is encoded by itself, so a slash in a formatted CNPJ becomes %2F and does not
    // split the path.
    auto p = [](const QString &s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
    m_metodo = QByteArrayLiteral("GET");
    m_caminho = u"/consulta/"_s + codigoCidade() + u'/' + p(Configuracoes().Geral().Emitente.CNPJ) + u'/' + p(r.CNPJCPFTomador) +
                u'/' + p(r.NumeroRps);
    // The query's data are all in the path; the message is this fixed element.
    r.ArquivoEnvio = u"<consulta/>"_s;
}

// Asks for a note's link by emitter and RPS number, with no taker. The number is an integer, so 0
// stands for not given and its digits need no encoding.
void TVIVoNFSeProviderISSMap::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r)
{
    const int rps = r.InfConsultaLinkNFSe.NumeroRps;
    if (rps == 0) {
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
        return;
    }
    auto p = [](const QString &s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
    m_metodo = QByteArrayLiteral("GET");
    m_caminho = u"/QRCode/"_s + codigoCidade() + u'/' + p(Configuracoes().Geral().Emitente.CNPJ) + u'/' + QString::number(rps);
    r.ArquivoEnvio = u"<consulta/>"_s;
}

// Builds the cancellation letter. Its values are encrypted like those of the RPS, with Key again
// left plain; the first missing item is the only one reported.
void TVIVoNFSeProviderISSMap::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    if (c.NumeroRps == 0)
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
    else if (c.CNPJCPFTomador.isEmpty())
        r.Erro(u"X127"_s, u"CNPJ do Tomador não informado."_s);
    else if (c.MotCancelamento.isEmpty())
        r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
    if (!r.Erros.isEmpty())
        return;
    const QString cidade = codigoCidade();
    const auto &e = Configuracoes().Geral().Emitente;
    // Encryption comes first and escaping last, as the escape belongs to the XML and not to the
    // value.
    auto E = [&e](const QString &t) { return EscaparValor(CriptografarTexto(t, e.WSChaveAutoriz())); };
    r.ArquivoEnvio = u"<cartaCancelamento><cpf_cnpj_pre>"_s + E(e.CNPJ) + u"</cpf_cnpj_pre><cpf_cnpj_tom>"_s +
                     E(c.CNPJCPFTomador) + u"</cpf_cnpj_tom><Key>"_s + EscaparValor(e.WSChaveAcesso()) +
                     u"</Key><motivoCancelamento>"_s + E(c.MotCancelamento) + u"</motivoCancelamento><num_RPS>"_s +
                     E(QString::number(c.NumeroRps)) + u"</num_RPS><pass>"_s + E(e.WSSenha()) + u"</pass></cartaCancelamento>"_s;
    m_metodo = QByteArrayLiteral("POST");
    m_caminho = u"/cancela/"_s + cidade;
}

// Gives the text of a return code. The table is built once, on the first call, and kept for later
// ones; a code outside it gives the fixed text for unknown codes.
QString TVIVoNFSeProviderISSMap::ObterDescricaoErro(int codigo)
{
    static const QHash<int, QString> textos = [] {
        QHash<int, QString> t{
            {100, u"Processo concluído com sucesso"_s},
            {200, u"Erro no recebimento dos dados"_s},
            {201, u"Código da chave de criptografia (campo Key) Inválida"_s},
            {202, u"Erro de criptografia"_s},
            {203, u"Cadastro Contribuinte Mobiliário (CCM) não existe"_s},
            {204, u"CNPJ/CPF do prestador não é a mesma do CCM dono da chave"_s},
            {205, u"Senha Incorreta ou Inválida"_s},
            {206, u"RPS Inválida (Não encontrou a RPS)"_s},
            {207, u"RPS foi cancelada"_s},
            {208, u"RPS possui uma solicitação de cancelamento"_s},
            {209, u"O prazo para cancelamento da nota expirou"_s},
            {210, u"Bloqueio de Competencia - Notas em aberto para geração de guia de ISSQN"_s},
            {212, u"Contribuinte não liberado para emitir de RPS"_s},
            {213, u"Contribuinte está bloqueado no sistema IssMap"_s},
            {235, u"Retenção não permitida"_s},
            {236, u"Retenção não permitida para pessoa física"_s},
            {237, u"E-mail Tomador Obrigatório em retenções"_s},
            {261, u"Erro na validação da Pass"_s},
            {262, u"Erro na validação da Key"_s},
            {290, u"Erro na validação do serviço"_s},
            {294, u"Sua cidade não permite este serviço"_s},
            {295, u"Solicitação de Integração Pendente"_s},
            {296, u"Solicitação Indeferida"_s},
            {297, u"Integração Bloqueada"_s},
            {298, u"Emissão de RPS não permitida em Homologação"_s},
            {299, u"Sua cidade não possui emissão de RPS"_s},
        };
        const QString campo = u"Erro na validação do campo "_s;
        const QStringList nota{u"Número da RPS"_s, u"Data/Hora de Emissão da Nota"_s, u"Descrição do Serviço da Nota"_s,
                               u"Flag de Cancelamento da Nota"_s, u"Motivo do Cancelamento da Nota"_s, u"Flag Retido na Fonte"_s,
                               u"Local de Execução"_s, u"Código do Serviço Prestado"_s, u"Serviço Prestado"_s,
                               u"Valor da Nota"_s, u"Valor das Deduções"_s, u"Valor da Base de Cálculo"_s, u"Alíquota"_s,
                               u"Valor do ISS"_s};
        // The position in the list makes the code: 14 texts fill 221 to 234, so Alíquota, at index
        // 12, is 233. A text inserted in the middle would shift the codes after it.
        for (int i = 0; i < nota.size(); ++i)
            t.insert(221 + i, campo + nota.at(i));
        const QStringList prestador{u"CPF/CNPJ"_s, u"Nome/Razão"_s, u"Endereço"_s, u"Cidade"_s, u"de Inscrição Municipal"_s,
                                    u"Inscrição Estadual/Registro Geral"_s, u"Estado"_s, u"CEP"_s, u"Email"_s};
        // Nine texts fill 241 to 249: CEP, at index 7, is 248.
        for (int i = 0; i < prestador.size(); ++i)
            t.insert(241 + i, campo + prestador.at(i) + u" do Prestador"_s);
        QStringList tomador = prestador;
        // The taker's texts, codes 251 to 259, are the provider's except for this one, whose
        // wording has no leading de.
        tomador[4] = u"Inscrição Municipal"_s;
        for (int i = 0; i < tomador.size(); ++i)
            t.insert(251 + i, campo + tomador.at(i) + u" do Tomador"_s);
        const QStringList tributos{u"PIS"_s, u"COFINS"_s, u"CSLL"_s, u"IRRF"_s, u"INSS"_s, u"Outros"_s};
        // Each tax has two codes ten apart: CSLL, at index 2, is 273 for the percentage and 283
        // for the amount.
        for (int i = 0; i < tributos.size(); ++i) {
            t.insert(271 + i, u"Erro de validação na porcentagem do campo porcentagem"_s + tributos.at(i));
            t.insert(281 + i, u"Erro de validação no valor do campo valor"_s + tributos.at(i));
        }
        return t;
    }();
    return textos.value(codigo, u"Código de erro não catalogado"_s);
}

// Turns the reply's single code into an outcome. Anything but 100 becomes an error: without a root
// or a codigo the code is empty, toInt gives 0, and the text is the one for unknown codes. The two
// names passed in are not used.
void TVIVoNFSeProviderISSMap::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &,
                                                     const QString &)
{
    const QString codigo = raiz ? campos::texto(raiz, u"codigo"_s) : QString();
    const QString texto = ObterDescricaoErro(codigo.toInt());
    // 100 is the system's success: its text is the response's situation.
    if (codigo == u"100"_s) {
        r.DescSituacao = texto;
        return;
    }
    r.Erro(codigo, texto);
}

// Common reading of the four replies: the code first, then the link, which is stored even when the
// code was an error.
void TVIVoNFSeProviderISSMap::lerResposta(TNFSeWebserviceResponse &r)
{
    LerRespostaProprio(r, [&](const TVIVoXmlNode &raiz) {
        ProcessarMensagemErros(&raiz, r, {}, {});
        if (const TVIVoXmlNode *link = campos::filho(&raiz, u"link"_s))
            r.Link = link->Content().trimmed();
    });
}

void TVIVoNFSeProviderISSMap::TratarRetornoEmitir(TNFSeEmiteResponse &r) { lerResposta(r); }
void TVIVoNFSeProviderISSMap::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) { lerResposta(r); }
void TVIVoNFSeProviderISSMap::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) { lerResposta(r); }
void TVIVoNFSeProviderISSMap::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) { lerResposta(r); }

} // namespace vx::nfse
