/*
 * Builds the XML messages of this provider, sends them through one SOAP operation and reads the
 * notes that come back. One field table drives the RPS writer, the RPS reader and the length check
 * before sending; the city's own note uses other element names and is read by hand in
 * LerDocumento. Replies pass through tratarResposta, which takes the document or bare text out of
 * the Mensagem element, hands it to the caller's function and turns exceptions into an error.
 * Emission yields a protocol, and the two queries share lerNotas, which loads and saves each
 * returned note.
 */
#include "fiscal/nfse/providers/AssessorPublico/ProvedorAssessorPublico.h"
#include "fiscal/nfse/providers/AssessorPublico/TransporteDaExecucao.h"
#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "fiscal/nfse/providers/comum/ConferenciaDoPedido.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/ElementoMascarado.h"
#include "fiscal/nfse/providers/comum/EscritorDeUmaTabela.h"
#include "fiscal/nfse/providers/comum/LinhasDeCampos.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TextoDoEscritor.h"

#include <QCryptographicHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {


// A flag that exists only next to a tax that was charged: with ValorPis at 6.50 RETPIS is written
// as S, and at zero the element is left out. The setter is empty because the amount itself already
// tells the reader the same thing.
CampoDoLeiaute retencao(const QString &elemento, Decimal TValores::*campo)
{
    CampoDoLeiaute c = ValorDe(
        elemento, TVIVoTipoCampo::tcStr, 1, 1, 1, [](const TNFSe &, int) { return QVariant(u"S"_s); },
        [](TNFSe &, int, const QVariant &) {});
    c.quando = [campo](const TNFSe &n, int) { return n.Servico.Valores.*campo > Decimal(); };
    return c;
}

// Both conditions are needed: the note must say the service was outside the city, and the two city
// codes must differ. Service city 3550308 with incidence 3304557 is outside; equal codes are
// inside even when LocalPrestacao says otherwise. The comparison is between texts, so an empty
// CodigoMunicipio differs from every number.
bool fora(const TNFSe &n)
{
    return n.Servico.LocalPrestacao == TLocalPrestacao::lpForaMunicipio &&
           n.Servico.CodigoMunicipio != QString::number(n.Servico.MunicipioIncidencia);
}

// The wire of the system: the message escaped into Nfse.Execute with the
// operation number and the login; the saved copy masks the password's digest.
class TransporteAssessorPublico : public TransporteDaExecucao
{
public:
    using TransporteDaExecucao::TransporteDaExecucao;
    QString Enviar(const ChamadaNFSe &c) override
    {
        // All operations share one SOAP action, so this number is what tells the server which one
        // is meant. The keys must match the names in ChamadaNFSe exactly, since an unknown one
        // yields an empty number.
        static const QHash<QString, QString> operacoes{{u"Recepcionar"_s, u"1"_s},
                                                       {u"CancelarNFSe"_s, u"2"_s},
                                                       {u"ConsultarLote"_s, u"3"_s},
                                                       {u"ConsultarNFSe"_s, u"4"_s}};
        DadosDoFio d;
        d.Mensagem = Execucao(u"nfse:Nfse.Execute"_s, operacoes.value(c.Operacao), c.Mensagem);
        d.Acao = u"nfseaction/ANFSE.Execute"_s;
        d.NameSpaces = {u"xmlns:nfse=\"nfse\""_s};
        d.MimeType = u"text/xml"_s;
        const PedidoNoFio p = PrepararEnvio(TFormaDoFio::Soap11, d);
        // The copy that may be saved keeps neither the login nor the digest,
        // which opens the account as well as the password would.
        m_envio = MascararElemento(QString::fromUtf8(Mascarar(p.CopiaParaSalvar, {m_digest})), u"nfse:Usuario"_s, m_usuario);
        // The masked copy is stored before posting, so it is there even when the post throws.
        PostarPedido(m_ssl, p, c.URL, m_retorno);
        return ExtrairConteudoBody(TFormaDoFio::Soap11, m_retorno);
    }
};

// The first element named `nome` at any depth below `pai`.
const TVIVoXmlNode *procurar(const TVIVoXmlNode &pai, const QString &nome)
{
    // The search goes depth first: a child is tested, then everything below it, then its next
    // sibling. `pai` itself is not tested, so callers check the root on their own. The pointer
    // belongs to the document and is valid only while that lives.
    for (const auto &c : pai.Childrens()) {
        if (c->LocalName() == nome)
            return c.get();
        if (const TVIVoXmlNode *a = procurar(*c, nome))
            return a;
    }
    return nullptr;
}

} // namespace

TVIVoNFSeProviderAssessorPublico::TVIVoNFSeProviderAssessorPublico(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl,
                                                                   const vx::IniFile &d)
    : TProvedorProprioDaLinha(c, ssl, d, DefinicaoPadrao())
{
    // The user and the password digest identify the company, so the connection needs no client
    // certificate. CriarTransporte repeats this on the connection object itself.
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
    // LerDocumento replaces this mark with a line break when it reads the service texts; an empty
    // value would switch the replacement off.
    ConfigGeral().QuebradeLinha = u"\r\n"_s;
    ConfigGeral().Identificador.clear();
    // Batch queries go by batch number, which is why PrepararConsultaLoteRps refuses a request
    // without one.
    ConfigMsgDados.UsarNumLoteConsLote = true;
}

QString TVIVoNFSeProviderAssessorPublico::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderAssessorPublico"));
}

void TVIVoNFSeProviderAssessorPublico::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderAssessorPublico>(u"TVIVoNFSeProviderAssessorPublico"_s);
}

QString TVIVoNFSeProviderAssessorPublico::SenhaDoSistema(const QString &senha)
{
    // The digest is taken over Windows-1252 bytes, so the encoding matters for accented passwords:
    // "ç" is one byte there and two in UTF-8, which would give another digest. The result is 32
    // lower-case hexadecimal characters.
    return QString::fromLatin1(QCryptographicHash::hash(ParaWindows1252(senha), QCryptographicHash::Md5).toHex());
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderAssessorPublico::CriarTransporte()
{
    const auto &e = Configuracoes().Geral().Emitente;
    // Set on the connection each time a transport is made, whatever it was set to before.
    m_ssl.UseCertificateHTTP = false;
    return std::make_unique<TransporteAssessorPublico>(m_ssl, e.WSUser, e.WSSenha());
}

// Fields of an RPS in the order they are listed for the NOTA element. GerarXml writes from it,
// LerDocumento reads an RPS with it, and PrepararEmitir checks the texts against its limits, so a
// changed size or element affects all three.
TabelaDeCampos TVIVoNFSeProviderAssessorPublico::TabelaDoRps()
{
    using V = TValores;
    CampoDoLeiaute ufFora = linhas::Texto(u"UFFORA"_s, 1, 1, 1, [](TNFSe &n, int) -> QString & { return n.Servico.UFPrestacao; });
    // UFFORA and MUNICIPIOFORA share the condition that makes LOCAL an F, so the place is named
    // only for a service outside the city.
    ufFora.quando = [](const TNFSe &n, int) { return fora(n); };
    CampoDoLeiaute municipioFora = ValorDe(
        u"MUNICIPIOFORA"_s, TVIVoTipoCampo::tcStr, 1, 1, 1,
        [](const TNFSe &n, int) { return QVariant(QString::number(n.Servico.MunicipioIncidencia)); },
        [](TNFSe &n, int, const QVariant &v) { n.Servico.MunicipioIncidencia = v.toString().toInt(); });
    municipioFora.quando = ufFora.quando;
    CampoDoLeiaute vencimento = ValorDe(
        u"DATAVENCIMENTO"_s, TVIVoTipoCampo::tcDatVcto, 1, 10, 0, [](const TNFSe &n, int) { return QVariant(n.Vencimento); },
        [](TNFSe &n, int, const QVariant &v) { n.Vencimento = v.toDateTime(); });
    return {
        linhas::Texto(u"LOTE"_s, 1, 15, 1, [](TNFSe &n, int) -> QString & { return n.NumeroLote; }),
        linhas::Texto(u"SEQUENCIA"_s, 1, 15, 1, [](TNFSe &n, int) -> QString & { return n.IdentificacaoRps.Numero; }),
        ValorDe(
            u"DATAEMISSAO"_s, TVIVoTipoCampo::tcStr, 1, 10, 1,
            [](const TNFSe &n, int) { return QVariant(n.DataEmissao.toString(u"dd/MM/yyyy"_s)); },
            [](TNFSe &n, int, const QVariant &v) {
                // Date and time arrive in two elements but live in one field. The date setter
                // keeps a time already there and otherwise uses midnight; the time setter in turn
                // leaves the date alone.
                const QTime hora = n.DataEmissao.time().isValid() ? n.DataEmissao.time() : QTime(0, 0);
                n.DataEmissao = QDateTime(QDate::fromString(v.toString(), u"dd/MM/yyyy"_s), hora);
            }),
        ValorDe(
            u"HORAEMISSAO"_s, TVIVoTipoCampo::tcHor, 1, 10, 1, [](const TNFSe &n, int) { return QVariant(n.DataEmissao.time()); },
            [](TNFSe &n, int, const QVariant &v) {
                // The reader may hand over a time, a date with time, or plain text, so all three
                // forms are accepted.
                const QTime t = v.metaType().id() == QMetaType::QTime       ? v.toTime()
                                : v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().time()
                                                                            : QTime::fromString(v.toString(), u"hh:mm:ss"_s);
                // An unreadable time becomes midnight instead of making the issue date invalid.
                n.DataEmissao.setTime(t.isValid() ? t : QTime(0, 0));
            }),
        ValorDe(
            u"LOCAL"_s, TVIVoTipoCampo::tcStr, 1, 1, 1, [](const TNFSe &n, int) { return QVariant(fora(n) ? u"F"_s : u"D"_s); },
            [](TNFSe &n, int, const QVariant &v) {
                // Only D means inside the city; every other text is read as outside.
                n.Servico.LocalPrestacao =
                    v.toString() == u"D"_s ? TLocalPrestacao::lpMunicipio : TLocalPrestacao::lpForaMunicipio;
            }),
        ufFora,
        municipioFora,
        ValorDe(
            u"SITUACAO"_s, TVIVoTipoCampo::tcInt, 1, 4, 1, [](const TNFSe &n, int) { return QVariant(n.Situacao); },
            [](TNFSe &n, int, const QVariant &v) { n.Situacao = v.toInt(); }),
        ValorDe(
            u"RETIDO"_s, TVIVoTipoCampo::tcStr, 1, 1, 1,
            [](const TNFSe &n, int) {
                // Only stRetencao is written as S; each other situation goes out as N.
                return QVariant(n.Servico.Valores.IssRetido == TnfseSituacaoTributaria::stRetencao ? u"S"_s : u"N"_s);
            },
            [](TNFSe &n, int, const QVariant &v) {
                n.Servico.Valores.IssRetido =
                    v.toString() == u"S"_s ? TnfseSituacaoTributaria::stRetencao : TnfseSituacaoTributaria::stNormal;
            }),
        linhas::Texto(u"ATIVIDADE"_s, 1, 10, 1, [](TNFSe &n, int) -> QString & { return n.Servico.CodigoCnae; }),
        linhas::DosValores(u"ALIQUOTAAPLICADA"_s, TVIVoTipoCampo::tcDe2, 5, &V::Aliquota),
        linhas::DosValores(u"DEDUCAO"_s, TVIVoTipoCampo::tcDe2, 15, &V::ValorDeducoes),
        linhas::DosValores(u"IMPOSTO"_s, TVIVoTipoCampo::tcDe2, 15, &V::valorOutrasRetencoes),
        linhas::DosValores(u"RETENCAO"_s, TVIVoTipoCampo::tcDe2, 15, &V::ValorIssRetido),
        ValorDe(
            u"OBSERVACAO"_s, TVIVoTipoCampo::tcStr, 1, 1000, 1,
            [](const TNFSe &n, int) { return QVariant(n.Servico.Discriminacao); },
            [](TNFSe &n, int, const QVariant &v) { n.Servico.Discriminacao = v.toString(); }),
        linhas::Texto(u"CPFCNPJ"_s, 1, 14, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; }),
        linhas::Texto(u"RGIE"_s, 1, 14, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; }),
        linhas::Texto(u"NOMERAZAO"_s, 1, 60, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.RazaoSocial; }),
        linhas::Texto(u"NOMEFANTASIA"_s, 1, 60, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.NomeFantasia; }),
        linhas::Texto(u"MUNICIPIO"_s, 1, 7, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.Endereco.CodigoMunicipio; }),
        linhas::Texto(u"BAIRRO"_s, 1, 60, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.Endereco.Bairro; }),
        linhas::Texto(u"CEP"_s, 1, 10, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.Endereco.CEP; }),
        linhas::Texto(u"PREFIXO"_s, 1, 10, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.Endereco.TipoLogradouro; }),
        linhas::Texto(u"LOGRADOURO"_s, 1, 60, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.Endereco.Endereco; }),
        linhas::Texto(u"COMPLEMENTO"_s, 1, 60, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.Endereco.Complemento; }),
        linhas::Texto(u"NUMERO"_s, 1, 10, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.Endereco.Numero; }),
        linhas::Texto(u"EMAIL"_s, 1, 100, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.Contato.Email; }),
        ValorDe(
            u"DENTROPAIS"_s, TVIVoTipoCampo::tcStr, 1, 1, 1, [](const TNFSe &, int) { return QVariant(u"S"_s); },
            [](TNFSe &, int, const QVariant &) {}),
        vencimento,
        linhas::DosValores(u"PIS"_s, TVIVoTipoCampo::tcDe2, 15, &V::ValorPis),
        retencao(u"RETPIS"_s, &V::ValorPis),
        linhas::DosValores(u"COFINS"_s, TVIVoTipoCampo::tcDe2, 15, &V::ValorCofins),
        retencao(u"RETCOFINS"_s, &V::ValorCofins),
        linhas::DosValores(u"INSS"_s, TVIVoTipoCampo::tcDe2, 15, &V::ValorInss),
        retencao(u"RETINSS"_s, &V::ValorInss),
        linhas::DosValores(u"IR"_s, TVIVoTipoCampo::tcDe2, 15, &V::ValorIr),
        retencao(u"RETIR"_s, &V::ValorIr),
        linhas::DosValores(u"CSLL"_s, TVIVoTipoCampo::tcDe2, 15, &V::ValorCsll),
        retencao(u"RETCSLL"_s, &V::ValorCsll),
        Grupo(u"SERVICOS"_s,
              {linhas::ItensDoServico(
                  u"SERVICO"_s,
                  {linhas::DoItem(u"DESCRICAO"_s, TVIVoTipoCampo::tcStr, 60, &TItemServicoCollectionItem::Descricao),
                   linhas::DoItem(u"VALORUNIT"_s, TVIVoTipoCampo::tcDe2, 15, &TItemServicoCollectionItem::ValorUnitario),
                   linhas::DoItem(u"QUANTIDADE"_s, TVIVoTipoCampo::tcDe2, 10, &TItemServicoCollectionItem::Quantidade),
                   linhas::DoItem(u"DESCONTO"_s, TVIVoTipoCampo::tcDe2, 10,
                                  &TItemServicoCollectionItem::DescontoIncondicionado)})}),
    };
}

namespace {

// Writes one NOTA from the table. It keeps no state of its own beyond the writer base.
class TNFSeW_AssessorPublico : public TNFSeWDeUmaTabela
{
public:
    using TNFSeWDeUmaTabela::TNFSeWDeUmaTabela;
    bool GerarXml() override
    {
        return GerarDaTabela(
            u"NOTA"_s, {}, TVIVoNFSeProviderAssessorPublico::TabelaDoRps(), NFSe, [&](vx::dfe::TVIVoXmlNode &) {
                // Here an excess of items only raises an alert. The check in PrepararEmitir is the
                // one that stops the message.
                AlertarSeExcede(NFSe.Servico.ItemServico.Count(), TVIVoNFSeProviderAssessorPublico::MaximoDeItens, u"#54"_s,
                                u"SERVICO"_s);
            });
    }
};

} // namespace

bool TVIVoNFSeProviderAssessorPublico::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    return EscreverComAcentos<TNFSeW_AssessorPublico>(*this, nfse, xml, alertas);
}

// Reads either an RPS or the city's note into `n` and reports through `tipo` which one it was. An
// RPS is finished by the table alone; the long part below serves only the city's note.
bool TVIVoNFSeProviderAssessorPublico::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                          TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    // The nodes used below point into `doc`, which therefore has to live until the method returns.
    const TVIVoXmlNode *raiz = &RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    // The note of a reply, the RPS of a batch (NOTAS/NOTA), or the root.
    const TVIVoXmlNode *dados = raiz->Childrens().FindAnyNs(u"NOTA"_s);
    if (const TVIVoXmlNode *notas = raiz->Childrens().FindAnyNs(u"NOTAS"_s); !dados && notas)
        dados = notas->Childrens().FindAnyNs(u"NOTA"_s);
    // A note cut out of a reply by lerNotas arrives with NOTA as its own root, so the root is then
    // the data.
    if (!dados)
        dados = raiz;
    // The city's note names its issuer (PRESTCPFCNPJ) and its own number
    // (COD); the RPS written here does neither. A word in a text decides
    // nothing.
    const bool nota = dados->Childrens().FindAnyNs(u"PRESTCPFCNPJ"_s) || dados->Childrens().FindAnyNs(u"COD"_s);
    tipo = nota ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    if (!nota) {
        // The two forms cannot share the table because equal names differ in meaning: IMPOSTO is
        // valorOutrasRetencoes in the RPS and ValorIss in the city's note.
        LerCampos(*dados, TabelaDoRps(), n);
        return true;
    }
    auto t = [dados](QStringView e) { return TextoDoFilho(*dados, e.toString()); };
    // A missing or unreadable number counts as zero, so optional amounts need no test of their
    // own.
    auto d2 = [dados](QStringView e) { return Decimal::parse(TextoDoFilho(*dados, e.toString())).value_or(Decimal()); };
    const QString quebra = ConfigGeral().QuebradeLinha;
    // The text is taken by value because replace changes it in place.
    auto linhas = [&quebra](QString texto) { return quebra.isEmpty() ? texto : texto.replace(quebra, u"\r\n"_s); };
    static const QRegularExpression digito(u"\\d"_s);
    // A date of the city with its time when it gave one; empty or
    // unreadable is no date.
    auto dataHora = [](const QString &dia, const QString &hora) {
        // The time is joined only when it holds a digit, so an empty mask such as ":" is ignored.
        // "05/03/2024" with "14:30:00" gives 19 characters and the long format; the date alone
        // gives 10 and the short one.
        const QString texto = hora.contains(digito) ? dia + u' ' + hora : dia;
        if (!texto.contains(digito))
            return QDateTime();
        return QDateTime::fromString(texto, texto.size() > 10 ? u"dd/MM/yyyy hh:mm:ss"_s : u"dd/MM/yyyy"_s);
    };
    // Undoes an ampersand that is still escaped after the parser has unescaped the text once.
    n.Link = t(u"LINK").replace(u"&amp;"_s, u"&"_s);
    n.NumeroLote = t(u"LOTE");
    n.Numero = n.InfID.ID = t(u"COD");
    n.Situacao = t(u"SITCOD").toInt();
    n.IdentificacaoRps.Numero = t(u"SEQUENCIA");
    n.CodigoVerificacao = t(u"RPS");
    // The period is stored as its first day: month 3 and year 2024 give 01/03/2024. If either is
    // absent or zero, the note keeps the period it had.
    if (const int mes = t(u"MESCOMP").toInt(), ano = t(u"ANOCOMP").toInt(); mes > 0 && ano > 0)
        n.Competencia = QDateTime(QDate(ano, mes, 1), QTime(0, 0));
    // The issue date is replaced only by a valid one, unlike the cancellation date below, which is
    // assigned even when empty and so clears an old value.
    if (const QDateTime d = dataHora(t(u"DATA"), t(u"HORA")); d.isValid())
        n.DataEmissao = d;
    n.NfseCancelamento.DataHora = dataHora(t(u"DATACANCEL"), t(u"HORACANCEL"));
    n.MotivoCancelamento = t(u"MOTIVOCANCEL");
    n.JustificativaCancelamento = t(u"JUSTCANCEL");
    // Any one of date, reason or justification marks the note as cancelled. With none of them
    // SituacaoNfse is left untouched.
    n.NfseCancelamento.Sucesso = n.NfseCancelamento.DataHora.isValid() || !n.MotivoCancelamento.isEmpty() ||
                                 !n.JustificativaCancelamento.isEmpty();
    if (n.NfseCancelamento.Sucesso)
        n.SituacaoNfse = TStatusNFSe::snCancelado;
    n.OptanteSimplesNacional = t(u"PRESTSUPERSIMP") == u"S"_s ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    n.OutrasInformacoes = linhas(t(u"OBSSERVICO"));
    n.Servico.ItemListaServico = t(u"ATIVCOD");
    n.Servico.xItemListaServico = t(u"ATIVDESC");
    n.Servico.CodigoMunicipio = t(u"TOMMUNICIPIOCOD");
    n.Servico.MunicipioIncidencia = t(u"TOMMUNICIPIOCOD").toInt();
    TValores &v = n.Servico.Valores;
    // A RETIDO that is neither N nor S leaves the earlier situation in place.
    if (t(u"RETIDO") == u"N"_s)
        v.IssRetido = TnfseSituacaoTributaria::stNormal;
    else if (t(u"RETIDO") == u"S"_s)
        v.IssRetido = TnfseSituacaoTributaria::stRetencao;
    v.BaseCalculo = d2(u"BASECALC");
    v.ValorServicos = d2(u"VALORTOTALSERVICOS");
    v.ValorIss = d2(u"IMPOSTO");
    v.ValorDeducoes = d2(u"DEDUCAO");
    // The one RETENCAO amount fills both fields; ValorIssRetido is the one that lowers the net
    // value at the end.
    v.valorOutrasRetencoes = v.ValorIssRetido = d2(u"RETENCAO");
    v.ValorPis = d2(u"PIS");
    v.ValorCofins = d2(u"COFINS");
    v.ValorInss = d2(u"INSS");
    v.ValorIr = d2(u"IR");
    v.ValorCsll = d2(u"CSLL");
    // Computed from the five amounts just read, so it must come after them.
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    // The other taxes the note names add to what the note already held.
    for (const char16_t *tributo : {u"ICMS", u"IOF", u"CIDE", u"OUTROSTRIBUTOS", u"OUTRASRETENCOES", u"IPI"})
        v.OutrasRetencoes = v.OutrasRetencoes + d2(tributo);
    v.Aliquota = d2(u"ALIQUOTA");
    // Issuer and taker carry the same address elements under their prefixes.
    auto endereco = [&t](const QString &prefixo, TEndereco &e) {
        // The prefix is glued to the element name: PREST with CEP reads PRESTCEP, and TOM with CEP
        // reads TOMCEP.
        auto campo = [&](QStringView nome) { return t(prefixo + nome.toString()); };
        e.Endereco = campo(u"PREFIXODESC") + u' ' + campo(u"LOGDESC");
        e.Numero = campo(u"NUMERO");
        e.Bairro = campo(u"BAIRRODESC");
        e.CodigoMunicipio = campo(u"MUNICIPIOCOD");
        e.xMunicipio = campo(u"MUNICIPIODESC");
        e.UF = campo(u"MUNICIPIOUF");
        e.CEP = campo(u"CEP");
    };
    n.Prestador.RazaoSocial = n.Prestador.NomeFantasia = t(u"PRESTNOMERAZAO");
    n.Prestador.IdentificacaoPrestador.CpfCnpj = t(u"PRESTCPFCNPJ");
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = t(u"PRESTINSCRICAOMUN");
    endereco(u"PREST"_s, n.Prestador.Endereco);
    n.Tomador.RazaoSocial = t(u"TOMNOMERAZAO");
    n.Tomador.IdentificacaoTomador.CpfCnpj = t(u"TOMCPFCNPJ");
    n.Tomador.IdentificacaoTomador.InscricaoMunicipal = t(u"TOMINSCRICAOMUN");
    endereco(u"TOM"_s, n.Tomador.Endereco);
    if (const TVIVoXmlNode *s = dados->Childrens().FindAnyNs(u"SERVICOS"_s)) {
        // Items are cleared only when the document brings a SERVICOS group, so reading into a
        // filled note does not repeat them and a document without the group leaves the list alone.
        n.Servico.ItemServico.Clear();
        for (const TVIVoXmlNode *e : s->Childrens().FindAllAnyNs(u"SERVICO"_s)) {
            auto &i = n.Servico.ItemServico.New();
            i.CodServ = TextoDoFilho(*e, u"CODIGO"_s);
            i.Descricao = linhas(TextoDoFilho(*e, u"DESCRICAO"_s));
            i.Quantidade = Decimal::parse(TextoDoFilho(*e, u"QUANTIDADE"_s)).value_or(Decimal());
            i.ValorUnitario = Decimal::parse(TextoDoFilho(*e, u"VALOR"_s)).value_or(Decimal());
            i.DescontoIncondicionado = Decimal::parse(TextoDoFilho(*e, u"DESCONTO"_s)).value_or(Decimal());
            // The total is quantity times unit price with the discount kept apart: 2 at 50.00
            // gives 100.00 whatever DESCONTO says.
            i.ValorTotal = i.Quantidade * i.ValorUnitario;
            i.Tributavel = TnfseSimNao::snSim;
        }
    }
    // Services of 1000.00 with deductions of 100.00 and withheld ISS of 45.00 give a net value of
    // 855.00, while the note's total stays at 1000.00. The two discounts are whatever the note
    // already held, as no element is read into them above. RetencoesFederais enters neither
    // result.
    v.ValorLiquidoNfse = v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado + v.ValorIssRetido);
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    return true;
}

QString TVIVoNFSeProviderAssessorPublico::PrepararRpsParaLote(const QString &xml) const
{
    // Keeps only the content of NOTA and rebuilds the element without prefix, attributes or XML
    // declaration, so that it fits inside NOTAS. The name must be followed by a space or the
    // closing bracket, which keeps NOTAS from matching. The dot has to match line breaks because
    // the content may span lines. Without a match the result is an empty NOTA.
    static const QRegularExpression nota(u"<(?:\\w+:)?NOTA(?:\\s[^>]*)?>(.*)</(?:\\w+:)?NOTA>"_s,
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    return u"<NOTA>"_s + nota.match(xml).captured(1) + u"</NOTA>"_s;
}

QString TVIVoNFSeProviderAssessorPublico::inscricao()
{
    const auto &e = Configuracoes().Geral().Emitente;
    // CodigoImobiliario takes precedence, and InscMun serves only when it is empty. The value is
    // escaped here, so callers insert it as it is.
    return EscaparValor(e.CodigoImobiliario.isEmpty() ? e.InscMun : e.CodigoImobiliario);
}

void TVIVoNFSeProviderAssessorPublico::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // The checks run in this order and the second is skipped when the first fails. Either failure
    // ends the preparation before the base writes any note.
    if (!ItensQueOLeiauteLeva(r, NotasOuFalha(), MaximoDeItens) || !TextosQueOLeiauteLeva(r, NotasOuFalha(), TabelaDoRps()))
        return;
    TProvedorProprioDaLinha::PrepararEmitir(r);
}

void TVIVoNFSeProviderAssessorPublico::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &p)
{
    static const QRegularExpression data(u"<DATAEMISSAO>([^<]*)</DATAEMISSAO>"_s);
    // The header's period comes from the first DATAEMISSAO in the batch: in "05/03/2024" position
    // 3 gives month 03 and position 6 gives year 2024. If the element is not found, the period
    // goes out as 00 and 0000.
    const QString d = data.match(p.Xml).captured(1);
    const QString mes = QString::number(d.mid(3, 2).toInt()).rightJustified(2, u'0');
    const QString ano = QString::number(d.mid(6, 4).toInt()).rightJustified(4, u'0');
    // The notes go in unescaped because they are markup already; escaping the whole message for
    // the SOAP call is left to the transport.
    r.ArquivoEnvio = u"<NFSE><IDENTIFICACAO><MESCOMP>"_s + mes + u"</MESCOMP><ANOCOMP>"_s + ano +
                     u"</ANOCOMP><INSCRICAO>"_s + inscricao() +
                     u"</INSCRICAO><VERSAO>1.00</VERSAO></IDENTIFICACAO><NOTAS>"_s + p.Xml + u"</NOTAS></NFSE>"_s;
}

// Takes the city's document out of the SOAP reply. Three results are possible: markup is returned;
// bare text goes to `protocolo` and the return is empty; with no Mensagem the return is empty and
// `protocolo` is not touched. Invalid XML is not handled here, so callers need to catch the
// exception.
QString TVIVoNFSeProviderAssessorPublico::DocumentoDaResposta(const QString &retorno, QString *protocolo)
{
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(retorno);
    // The root is tested separately because procurar looks only below the node it is given.
    const TVIVoXmlNode *mensagem = doc.Root() ? (doc.Root()->LocalName() == u"Mensagem"_s
                                                     ? doc.Root()
                                                     : procurar(*doc.Root(), u"Mensagem"_s))
                                              : nullptr;
    if (!mensagem)
        return {};
    // Markup already: the document is there as elements.
    for (const auto &c : mensagem->Childrens())
        if (c->NodeType() == vx::dfe::TVIVoXmlNodeType::ntElement)
            return mensagem->InnerXml();
    // The document as text, unescaped once by the parser; the letters the
    // system writes as HTML entities are no XML entities.
    QString texto = mensagem->Content().trimmed();
    // Text that does not open a tag is no document but the system's short answer, such as a bare
    // protocol number. An empty Mensagem also ends here, with an empty protocol.
    if (!texto.startsWith(u'<')) {
        if (protocolo)
            *protocolo = texto;
        return {};
    }
    return LetrasDasEntidades(texto);
}

void TVIVoNFSeProviderAssessorPublico::inconsistencias(const TVIVoXmlNode &pai, TNFSeWebserviceResponse &r)
{
    // The detail in ERRO is preferred; an INCONSISTENCIA without it reports its whole text. Only
    // direct children of `pai` are seen, so the caller must pass the node that holds them.
    for (const TVIVoXmlNode *i : pai.Childrens().FindAllAnyNs(u"INCONSISTENCIA"_s))
        r.Erro({}, TextoDoFilho(*i, u"ERRO"_s).isEmpty() ? i->Content().trimmed() : TextoDoFilho(*i, u"ERRO"_s));
}

namespace {

// The common reading: empty, the document, the city's own word; "X999" for
// any failure, "X203" for a reply without its message.
void tratarResposta(TNFSeWebserviceResponse &r, const std::function<void(const TVIVoXmlNode *nfse, const QString &protocolo)> &ler)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        r.Sucesso = false;
        return;
    }
    try {
        QString protocolo;
        const QString documento = TVIVoNFSeProviderAssessorPublico::DocumentoDaResposta(r.ArquivoRetorno, &protocolo);
        if (documento.isEmpty()) {
            ler(nullptr, protocolo);
        } else {
            vx::dfe::TVIVoXmlDocument doc;
            // XML allows a single root, and the extracted content may be several elements side by
            // side, so it is wrapped before parsing. When there is no NFSE inside, the wrapper
            // itself is passed on: a lone INCONSISTENCIA is then still a direct child and gets
            // found.
            doc.LoadFromXml(u"<Mensagem>"_s + documento + u"</Mensagem>"_s);
            const TVIVoXmlNode *nfse = doc.Root()->Childrens().FindAnyNs(u"NFSE"_s);
            ler(nfse ? nfse : doc.Root(), protocolo);
        }
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
    // Success means that no error was recorded, including any that were in the response before
    // this call.
    r.Sucesso = r.Erros.isEmpty();
}

bool semMensagem(const QString &retorno)
{
    try {
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(retorno);
        // Separates a reply with no Mensagem at all from one whose Mensagem holds only text, as
        // both reach `ler` as null.
        return !doc.Root() || (doc.Root()->LocalName() != u"Mensagem"_s && !procurar(*doc.Root(), u"Mensagem"_s));
    } catch (...) {
        // Unreadable XML is not reported as a missing message; tratarResposta has its own error
        // for it.
        return false;
    }
}

} // namespace

void TVIVoNFSeProviderAssessorPublico::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    tratarResposta(r, [&](const TVIVoXmlNode *nfse, const QString &protocolo) {
        if (nfse) {
            // Inconsistencies come first, and the batch number becomes the protocol only when
            // there are none.
            inconsistencias(*nfse, r);
            if (r.Erros.isEmpty())
                r.Protocolo = TextoDoFilho(*nfse, u"LOTE"_s).isEmpty() ? protocolo : TextoDoFilho(*nfse, u"LOTE"_s);
        } else if (semMensagem(r.ArquivoRetorno)) {
            r.Erro(u"X999"_s, u"Erro de Conexão: a resposta não trouxe a mensagem do sistema."_s);
        } else {
            // The message was bare text, which is the protocol itself.
            r.Protocolo = protocolo;
        }
    });
}

// Shared by the batch query and the query by number, whose replies have the same form.
// Inconsistencies do not stop the reading: notes that came along with them are still loaded,
// though Sucesso ends up false.
void TVIVoNFSeProviderAssessorPublico::lerNotas(TNFSeWebserviceResponse &r)
{
    tratarResposta(r, [&](const TVIVoXmlNode *nfse, const QString &) {
        if (nfse)
            inconsistencias(*nfse, r);
        const std::vector<TVIVoXmlNode *> notas =
            nfse ? nfse->Childrens().FindAllAnyNs(u"NOTA"_s) : std::vector<TVIVoXmlNode *>();
        if (notas.empty()) {
            // X203 is added only when the city gave no reason of its own, so it never hides the
            // real message.
            if (r.Erros.isEmpty())
                r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        for (const TVIVoXmlNode *n : notas) {
            // The note is looked up by the city's number, and the NOTA element alone is handed on
            // as a complete document, which LerDocumento recognises by its root.
            TNotaFiscal &nota = CarregarXmlNfse(NotasOuFalha().FindByNFSe(TextoDoFilho(*n, u"COD"_s)), n->OuterXml());
            SalvarXmlNfse(nota);
        }
    });
}

void TVIVoNFSeProviderAssessorPublico::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    // Returning without ArquivoEnvio leaves the request unwritten; the error explains why.
    if (r.NumeroLote.isEmpty()) {
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
        return;
    }
    r.ArquivoEnvio = u"<NFSE><IDENTIFICACAO><INSCRICAO>"_s + inscricao() + u"</INSCRICAO><LOTE>"_s +
                     EscaparValor(r.NumeroLote) + u"</LOTE></IDENTIFICACAO></NFSE>"_s;
}

void TVIVoNFSeProviderAssessorPublico::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) { lerNotas(r); }

void TVIVoNFSeProviderAssessorPublico::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    // The checks are chained, so only the first missing value is reported. The batch number is
    // required besides the note number because the message carries both.
    if (i.NumeroLote.isEmpty())
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
    else if (i.NumeroIniNFSe.isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    if (!r.Erros.isEmpty())
        return;
    // The method is set explicitly, and only after the checks have passed.
    r.Metodo = TMetodo::tmConsultarNFSe;
    r.ArquivoEnvio = u"<NFSE><IDENTIFICACAO><INSCRICAO>"_s + inscricao() + u"</INSCRICAO><LOTE>"_s +
                     EscaparValor(i.NumeroLote) + u"</LOTE><SEQUENCIA>"_s + EscaparValor(i.NumeroIniNFSe) +
                     u"</SEQUENCIA></IDENTIFICACAO></NFSE>"_s;
}

void TVIVoNFSeProviderAssessorPublico::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) { lerNotas(r); }

void TVIVoNFSeProviderAssessorPublico::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    // NumeroRps is numeric, so zero stands for not given. As in the query, just the first missing
    // value is reported.
    if (c.NumeroRps == 0)
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
    else if (c.NumeroLote.isEmpty())
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
    else if (c.MotCancelamento.isEmpty())
        r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
    if (!r.Erros.isEmpty())
        return;
    // The reason travels as OBSERVACAO and is escaped because it is free text; the RPS number
    // needs no escaping.
    r.ArquivoEnvio = u"<NFSE><IDENTIFICACAO><INSCRICAO>"_s + inscricao() + u"</INSCRICAO><LOTE>"_s +
                     EscaparValor(c.NumeroLote) + u"</LOTE><SEQUENCIA>"_s + QString::number(c.NumeroRps) +
                     u"</SEQUENCIA><OBSERVACAO>"_s + EscaparValor(c.MotCancelamento) +
                     u"</OBSERVACAO></IDENTIFICACAO></NFSE>"_s;
}

void TVIVoNFSeProviderAssessorPublico::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // The city sends no cancellation data that is read here: the cancellation counts as accepted
    // when the reply has a Mensagem and lists no inconsistency.
    tratarResposta(r, [&](const TVIVoXmlNode *nfse, const QString &) {
        if (nfse)
            inconsistencias(*nfse, r);
        else if (semMensagem(r.ArquivoRetorno))
            r.Erro(u"X999"_s, u"Erro de Conexão: a resposta não trouxe a mensagem do sistema."_s);
    });
}

} // namespace vx::nfse
