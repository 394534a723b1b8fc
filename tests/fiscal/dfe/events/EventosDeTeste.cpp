/*
 * Supplies the event tests with sample data and with checks made by outside programs. preencher
 * fills an event for a given type and model, and assinar signs every event of a batch already
 * written. The signed text can then be cut into single events or details, each a document of its
 * own, for xmllint and xmlsec1, whose wrappers return an empty string on success. Keys and moments
 * are fixed, so tests can compute an expected text again instead of storing it.
 */
#include "EventosDeTeste.h"
#include "tests/support/MomentoNaLoja.h"

#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/crypto/AssinadorXml.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "fiscal/dfe/component/DFeWebService.h"
#include "tests/support/SefazStandIn.h"
#include "tests/support/StandIn.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace vx::dfe::test {

using namespace Qt::StringLiterals;
using T = TVIVoTipoEvento;

// The setting is made through a static call and nothing here puts the former one back, so it
// outlasts the test that asked for it.
void usarFusoDeSaoPaulo()
{
    TTimeZoneConf c;
    c.ModoDeteccao = TTimeZoneModoDeteccao::tzPCN;
    FusoHorario::Definir(c);
}

// All but the four parameters is constant, so equal arguments give equal keys and a test can
// rebuild the key of a filled event. The samples use number 1500 for the event's document and 1501
// or 900 for one it refers to.
QString chave(int modelo, int numero, int serie, const QString &cnpjCpf)
{
    return GerarChaveAcesso(35, QDate(2025, 3, 10), cnpjCpf, serie, numero, 1, 12345678, modelo);
}

// Plain text search for the first such element: a tag with attributes is not found, and entities
// and inner tags come back as written. A missing element and an empty one both give an empty
// string.
QString elemento(const QByteArray &mensagem, const QString &nome)
{
    const QString m = QString::fromUtf8(mensagem);
    const QString de = QStringLiteral("<") + nome + QStringLiteral(">");
    const QString ate = QStringLiteral("</") + nome + QStringLiteral(">");
    // The end is searched from the start tag on, so an earlier closing tag is not taken. In
    // <a>xy</a> the positions are 0 and 5, which leaves two characters from position 3.
    const qsizetype i = m.indexOf(de), j = m.indexOf(ate, i);
    return i < 0 || j < i ? QString() : m.mid(i + de.size(), j - i - de.size());
}

// Makes signed messages comparable by putting an empty Signature in place of each real one. The
// ids they refer to are appended to assinados, which must not be null and is not cleared first.
QString semAssinatura(const QByteArray &mensagem, QStringList *assinados)
{
    // The lazy matches end each hit at its own closing tag; greedy ones would swallow all events
    // between the first and the last signature. The capture leaves out the # before the id. A dot
    // does not match a line break, so the signature must stand on one line.
    static const QRegularExpression assinatura(
        QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">.*?<Reference URI=\"#([^\"]*)\">.*?"
                       "</Signature>"));
    QString m = QString::fromUtf8(mensagem).remove(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")).trimmed();
    // The ids have to be read before the replacement below removes them.
    for (auto i = assinatura.globalMatch(m); i.hasNext();)
        *assinados << i.next().captured(1);
    return m.replace(assinatura, QStringLiteral("<Signature/>"));
}

// One day after the date used in chave, so the event comes later than its document.
QDateTime quando() { return vx::test::HoraDeSaoPaulo(QDate(2025, 3, 11), QTime(9, 30, 15)); }

QString pastaDosEsquemas() { return QStringLiteral(VX_NFE_SCHEMAS); }

// Every type that has a detail enters the tests by itself. A new one therefore needs its sample in
// preencher and its schema file.
QList<TVIVoTipoEvento> tiposComDetalhe()
{
    QList<T> out;
    // Casting the counter relies on the enum running from 0 without gaps.
    for (int i = 0; i < TVIVoTipoEventoCount; ++i)
        if (TemDetalhe(T(i)))
            out << T(i);
    return out;
}

std::vector<CasoDeTipo> todosOsTipos()
{
    std::vector<CasoDeTipo> out;
    for (T t : tiposComDetalhe())
        out.push_back({t, 55});
    // The EPEC has one schema for each model, so it is tested a second time with 65.
    out.push_back({T::teEPECNFe, 65});
    return out;
}

// The leading letter and the underscore keep the result valid as a gtest case name, for example
// e110110_modelo55.
std::string nomeDoCaso(const CasoDeTipo &caso)
{
    return (u"e"_s + TpEventoToStr(caso.tipo) + u"_modelo"_s + QString::number(caso.modelo)).toStdString();
}

// Just the EPEC has a suffix, and for it every model other than 65 takes the NFe schema. The
// correction letter gives e110110_v1.00.xsd.
QString esquemaDoDetalhe(TVIVoTipoEvento tipo, int modelo)
{
    const QString sufixo = tipo == T::teEPECNFe ? (modelo == 65 ? u"NFCe"_s : u"NFe"_s) : QString();
    return pastaDosEsquemas() + u"/e"_s + TpEventoToStr(tipo) + sufixo + u"_v1.00.xsd"_s;
}

namespace {

// The tax-reform items: numbers 3 and 7 (not their positions), two of each.
template <class Lista> void doisItens(Lista &lista)
{
    // The amounts grow with the number, so the two items cannot be mistaken for each other: item 3
    // gets 3.75 and 2.70, item 7 gets 8.75 and 6.30. The rule rows look for these figures.
    for (int n : {3, 7}) {
        auto &i = lista.New();
        i.nItem = n;
        i.vIBS = 1.25 * n;
        i.vCBS = 0.9 * n;
    }
}

} // namespace

// Works in three steps: the fields common to all types, then the detail by type, then the author,
// which may replace the CNPJ set at the start. A test changes fields after this call, since it
// overwrites the whole event.
void preencher(TInfEvento &e, TVIVoTipoEvento tipo, int modelo)
{
    e = TInfEvento();
    e.tpEvento = tipo;
    e.tpAmb = TVIVoTipoAmbiente::taHomologacao;
    e.chNFe = chave(modelo, 1500);
    e.CNPJ = kCnpjEmitente;
    e.dhEvento = quando();
    e.nSeqEvento = 1;
    TDetEvento &d = e.detEvento;
    // The author's body and application, for the types that write them.
    const QString codigo = TpEventoToStr(tipo);
    // The last condition takes in every type from teCancGenerico on, so the order of the enum
    // counts: a type inserted after it gets these fields too.
    const bool comCabeca = tipo == T::teCancSubst || tipo == T::teEPECNFe || tipo == T::teComprEntregaNFe ||
                           tipo == T::teCancComprEntregaNFe || tipo == T::teAtorInteressadoNFe ||
                           tipo == T::teInsucessoEntregaNFe || tipo == T::teCancInsucessoEntregaNFe ||
                           int(tipo) >= int(T::teCancGenerico);
    if (comCabeca)
        d.cOrgaoAutor = 35;
    // The two financial types take the application version but not the author's body.
    if (comCabeca || tipo == T::teConcFinanceira || tipo == T::teCancConcFinanceira)
        d.verAplic = u"VENDRIX 1.0"_s;
    const QString protocolo = u"135250000012345"_s;
    switch (tipo) {
    case T::teCCe:
        // The sample texts carry no accents, so the writer's removal of accents leaves them as
        // they are.
        d.xCorrecao = u"Endereco de entrega: Rua das Flores, 120, fundos"_s;
        d.setXCondUso({});
        break;
    case T::teCancelamento:
        d.nProt = protocolo;
        d.xJust = u"Venda desfeita a pedido do cliente"_s;
        break;
    case T::teCancSubst:
        d.nProt = protocolo;
        d.xJust = u"Documento emitido com valor errado"_s;
        // Another model and number than the event's own key, so a writer that mixed up the two
        // keys would show.
        d.chNFeRef = chave(65, 1501);
        break;
    case T::teManifDestConfirmacao:
    case T::teManifDestCiencia:
    case T::teManifDestDesconhecimento: e.CNPJ = kCnpjDestinatario; break;
    case T::teManifDestOperNaoRealizada:
        e.CNPJ = kCnpjDestinatario;
        d.xJust = u"Mercadoria devolvida ao transportador"_s;
        break;
    case T::teEPECNFe:
        d.dhEmi = quando();
        d.tpNF = TTipoNFe::tnSaida;
        d.IE = u"111111111111"_s;
        d.dest.UF = u"SP"_s;
        d.dest.CNPJCPF = kCnpjDestinatario;
        // Model 65 leaves the recipient's IE and the vST unset, and the rule row for it expects
        // the totals without vST.
        if (modelo == 55)
            d.dest.IE = u"222222222222"_s;
        // The result is dereferenced without a test, so these literals must be well-formed
        // numbers.
        d.vNF = *vx::Currency::parseInvariant(u"1500.50");
        d.vICMS = *vx::Currency::parseInvariant(u"270.09");
        d.vST = modelo == 55 ? *vx::Currency::parseInvariant(u"12.30") : vx::Currency();
        break;
    case T::tePedProrrog1:
    case T::tePedProrrog2:
        d.nProt = protocolo;
        for (int n : {1, 2}) {
            TitemPedidoCollectionItem &i = d.itemPedido.New();
            i.numItem = n;
            i.qtdeItem = *vx::Currency::parseInvariant(n == 1 ? u"3.00" : u"12.50");
        }
        break;
    case T::teCanPedProrrog1:
    case T::teCanPedProrrog2:
        // Has the form of an event id, 54 characters ending in sequence 01. It uses the event's
        // key, which must be set by now.
        d.idPedidoCancelado = u"ID111500"_s + e.chNFe + u"01"_s;
        d.nProt = protocolo;
        break;
    case T::teComprEntregaNFe:
        d.dhEntrega = quando();
        d.nDoc = u"123456789"_s;
        d.xNome = u"JOSE DA SILVA"_s;
        d.latGPS = -23.550520;
        d.longGPS = -46.633308;
        d.hashComprovante = u"AAECAwQFBgcICQoLDA0ODxAREhM="_s;
        d.dhHashComprovante = quando();
        break;
    case T::teCancComprEntregaNFe:
    case T::teCancInsucessoEntregaNFe:
    case T::teCancConcFinanceira: d.nProtEvento = protocolo; break;
    case T::teAtorInteressadoNFe:
        d.tpAutor = TpcnTipoAutor::taEmpresaEmitente;
        d.autXML.New().CNPJCPF = kCnpjDestinatario;
        d.tpAutorizacao = TAutorizacao::taPermite;
        break;
    case T::teInsucessoEntregaNFe:
        d.dhTentativaEntrega = quando();
        // Expected in the message padded to three digits, as 002.
        d.nTentativa = 2;
        // This is the motive that lets the justification through; with tmRecusa the same text is
        // left out of the message.
        d.tpMotivo = TtpMotivo::tmOutro;
        d.xJustMotivo = u"Destinatario mudou de endereco sem aviso"_s;
        d.latGPS = -23.550520;
        d.longGPS = -46.633308;
        d.hashTentativaEntrega = u"AAECAwQFBgcICQoLDA0ODxAREhM="_s;
        d.dhHashTentativaEntrega = quando();
        d.UF = u"SP"_s;
        break;
    case T::teConcFinanceira: {
        TdetPagCollectionItem &cartao = d.detPag.New();
        cartao.indPag = TpcnIndicadorPagamento::ipPrazo;
        cartao.tPag = TpcnFormaPagamento::fpCartaoCredito;
        cartao.vPag = *vx::Currency::parseInvariant(u"100.00");
        cartao.dPag = QDateTime(QDate(2025, 3, 11), QTime(0, 0));
        cartao.CNPJPag = kCnpjDestinatario;
        cartao.UFPag = u"SP"_s;
        cartao.CNPJIF = kCnpjEmitente;
        cartao.tBand = TpcnBandeiraCartao::bcVisa;
        cartao.cAut = u"A1B2C3"_s;
        // The two payments fill different optional fields: the card has payer, brand and
        // authorization, this one a description and a receiver. One message thus covers both
        // shapes.
        TdetPagCollectionItem &pix = d.detPag.New();
        pix.indPag = TpcnIndicadorPagamento::ipNenhum;
        pix.tPag = TpcnFormaPagamento::fpOutro;
        pix.xPag = u"Transferencia entre contas"_s;
        pix.vPag = *vx::Currency::parseInvariant(u"50.25");
        pix.dPag = QDateTime(QDate(2025, 3, 12), QTime(0, 0));
        pix.CNPJReceb = kCnpjEmitente;
        pix.UFReceb = u"SP"_s;
        break;
    }
    case T::teCancGenerico:
        d.tpEventoAut = u"112110"_s;
        d.nProtEvento = protocolo;
        break;
    case T::tePagIntegLibCredPresAdq: break;
    case T::teImporALCZFM:
        doisItens(d.gConsumoZFM);
        // The items must exist before this loop, which only adds the stock control to those
        // doisItens created.
        for (auto &i : d.gConsumoZFM) {
            i.gControleEstoque.qtde = 2.5;
            i.gControleEstoque.unidade = u"UN"_s;
        }
        break;
    case T::tePerecPerdaRouboFurtoTranspContratFornec:
        doisItens(d.gPerecimentoForn);
        for (auto &i : d.gPerecimentoForn) {
            i.gControleEstoque.qPerecimento = 1;
            i.gControleEstoque.uPerecimento = u"CX"_s;
            // These differ from the amounts of the item itself, 3.75 and 2.70 for item 3, because
            // the message writes elements of the same names at both levels.
            i.gControleEstoque.vIBS = 0.5;
            i.gControleEstoque.vCBS = 0.25;
        }
        break;
    case T::teFornecNaoRealizPagAntec:
        doisItens(d.gItemNaoFornecido);
        for (auto &i : d.gItemNaoFornecido) {
            i.gControleEstoque.qNaoFornecida = 4;
            i.gControleEstoque.uNaoFornecida = u"KG"_s;
        }
        break;
    case T::teSolicApropCredPres:
        for (int n : {3, 7}) {
            TgCredPresCollectionItem &i = d.gCredPres.New();
            i.nItem = n;
            i.vBC = 100 * n;
            i.gIBS.cCredPres = TcCredPres::cp01;
            i.gIBS.pCredPres = 1.5;
            i.gIBS.vCredPres = 1.5 * n;
            // Item 3 goes without the CBS group and item 7 has both groups, so one message shows
            // the two forms. The code alone decides: the rate and value are filled in either case.
            i.gCBS.cCredPres = n == 3 ? TcCredPres::cpNenhum : TcCredPres::cp02;
            i.gCBS.pCredPres = 0.75;
            i.gCBS.vCredPres = 0.75 * n;
        }
        break;
    case T::teDestItemConsPessoal:
        doisItens(d.gConsumo);
        for (auto &i : d.gConsumo) {
            i.gControleEstoque.qConsumo = 2.5;
            i.gControleEstoque.uConsumo = u"UN"_s;
            // The reference is optional in the message. It is given here, while the consumption
            // sample of teImporALCZFM leaves it out.
            i.DFeReferenciado.chaveAcesso = chave(55, 900);
            i.DFeReferenciado.nItem = i.nItem;
        }
        break;
    case T::tePerecPerdaRouboFurtoTranspContratAqu:
        doisItens(d.gPerecimento);
        for (auto &i : d.gPerecimento) {
            i.gControleEstoque.qPerecimento = 3;
            i.gControleEstoque.uPerecimento = u"UN"_s;
        }
        break;
    case T::teAceiteDebitoApuracaoNotaCredito:
    case T::teManifPedTransfCredIBSSucessao:
    case T::teManifPedTransfCredCBSSucessao: d.indAceitacao = TIndAceitacao::iaAceite; break;
    case T::teImobilizacaoItem:
        doisItens(d.gImobilizacao);
        for (auto &i : d.gImobilizacao) {
            i.gControleEstoque.qImobilizado = 1;
            i.gControleEstoque.uImobilizado = u"UN"_s;
        }
        break;
    case T::teSolicApropCredCombustivel:
        doisItens(d.gConsumoComb);
        for (auto &i : d.gConsumoComb) {
            i.gControleEstoque.qComb = 40.125;
            i.gControleEstoque.uComb = u"L"_s;
        }
        break;
    case T::teSolicApropCredBensServicos:
        for (int n : {3, 7}) {
            TgCreditoCollectionItem &i = d.gCredito.New();
            i.nItem = n;
            i.vCredIBS = 2.5 * n;
            i.vCredCBS = 1.5 * n;
        }
        break;
    case T::teAtualizacaoDataPrevisaoEntrega: d.dPrevEntrega = QDateTime(QDate(2025, 4, 1), QTime(0, 0)); break;
    // Types such as teEncerramento have no detail and keep just the common fields.
    default: break;
    }
    // The authors the schemas admit: the acquirer for its own events (the
    // issuer asks for the presumed credit), the successor for the succession
    // manifests.
    if (codigo.startsWith(u"211") && tipo != T::teSolicApropCredPres)
        d.tpAutor = TpcnTipoAutor::taEmpresaDestinataria;
    if (codigo.startsWith(u"212"))
        d.tpAutor = TpcnTipoAutor::taEmpresaSucessora;
    // Has to come after the common fields, as it replaces the issuer's CNPJ set there. Types
    // outside these groups keep the issuer as author.
    if (codigo.startsWith(u"211") || codigo.startsWith(u"212") || EhManifestoDoDestinatario(tipo))
        e.CNPJ = kCnpjDestinatario;
}

// Needs GerarXml to have run, because it signs the document the batch holds and changes it in
// place. Each event gets its own signature over its infEvento, so it can later be verified apart
// from the batch.
QString assinar(TEventoNFe &lote)
{
    const vx::test::CertificadoDeTeste &a1 = vx::test::SefazPki::a1();
    QByteArray senha = a1.senha;
    const CertificadoA1 certificado = CertificadoA1::carregar(a1.pkcs12, senha);
    TVIVoXmlDocument &doc = lote.Document();
    for (TVIVoXmlNode *evento : doc.Root()->Childrens().FindAllAnyNs(u"evento"_s))
        AssinadorXml::assinar(doc, evento->Childrens().FindAnyNs(u"infEvento"_s), evento, certificado);
    return QString::fromUtf8(doc.XmlBytes()).trimmed();
}

namespace {

// Runs a program on the XML, passed as a temporary file whose path is the last argument. Returns
// an empty string if the program ends normally with code 0, and otherwise a text for the failure
// message.
QString executar(const QString &programa, const QStringList &argumentos, const QByteArray &xml)
{
    // Deletes the folder when the function returns, so the program must be waited for before that.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(u"documento.xml"_s);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size())
        return u"não foi possível escrever o arquivo"_s;
    // Flushes what is still buffered; otherwise the program could read an incomplete document.
    f.close();
    QProcess p;
    p.start(programa, QStringList(argumentos) << arquivo);
    // Also false when the program could not be started, so this message appears too where the tool
    // is not installed. The limit is one minute.
    if (!p.waitForFinished(60000))
        return programa + u" não terminou"_s;
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return {};
    // Both streams are joined, reduced to one line and cut at 1500 characters to keep the test
    // report readable.
    return QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput()).simplified().left(1500);
}

// Cuts the events, or just their details, out of a message and returns each as text of its own.
// The nodes belong to doc, so they are turned into bytes before it goes out of scope.
QList<QByteArray> elementos(const QString &xml, bool detalhe)
{
    QList<QByteArray> out;
    TVIVoXmlDocument doc;
    doc.LoadFromXml(xml);
    TVIVoXmlNode *raiz = doc.Root();
    std::vector<TVIVoXmlNode *> eventos;
    // Accepts a single event as well as an envelope that holds several.
    if (raiz->LocalName() == u"evento")
        eventos.push_back(raiz);
    else
        eventos = raiz->Childrens().FindAllAnyNs(u"evento"_s);
    for (TVIVoXmlNode *e : eventos) {
        TVIVoXmlNode *n = e;
        if (detalhe)
            n = e->Childrens().FindAnyNs(u"infEvento"_s)->Childrens().FindAnyNs(u"detEvento"_s);
        // An event without detEvento adds an empty entry and is not skipped, so the positions
        // still match those of the events.
        out << (n ? XmlDoElemento(n->handle()).toUtf8() : QByteArray());
    }
    return out;
}

} // namespace

QString xmllint(const QByteArray &xml, const QString &esquema)
{
    return executar(u"xmllint"_s, {u"--noout"_s, u"--schema"_s, esquema}, xml);
}

// The signature refers to its content by Id, and without a schema xmlsec1 does not know that this
// attribute is an identifier; the id-attr option tells it so for infEvento. The test authority is
// given as the root that the signer's certificate must lead to.
QString xmlsecVerificar(const QByteArray &xml)
{
    return executar(u"xmlsec1"_s,
                    {u"--verify"_s, u"--trusted-pem"_s, vx::test::TestPki::instance().caFile(), u"--id-attr:Id"_s,
                     u"infEvento"_s},
                    xml);
}

// The event is cut out whole, with the signature that xmlsec1 needs to find in it.
QList<QByteArray> eventosSozinhos(const QString &xml) { return elementos(xml, false); }
QList<QByteArray> detalhesSozinhos(const QString &xml) { return elementos(xml, true); }

} // namespace vx::dfe::test
