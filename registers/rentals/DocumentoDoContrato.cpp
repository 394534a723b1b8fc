/*
 * Produces a rental contract by filling the shop's template with data read from the database.
 * GeraContrato drives the work: it looks for a template, stops with an empty result when there is
 * none, collects the placeholder pairs and hands them to GerarDocumento. That one opens the
 * template as a ZIP package, passes its main XML part through SubstituirNoXml and writes the
 * package under the contract's name. Replacement works paragraph by paragraph, on the joined text
 * of the paragraph's text nodes, and the pairs are applied in list order.
 */
#include "registers/rentals/DocumentoDoContrato.h"

#include "core/db/Session.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_LOCACAO.h"
#include "core/util/Celulas.h"
#include "core/util/Currency.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/TextFold.h"
#include "core/util/Texts.h"
#include "core/util/ZipArchive.h"
#include "fiscal/dfe/xml/XmlDocument.h"

#include <QDir>
#include <QFileInfo>

#include <libxml/tree.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace vx::registers::rentals {

namespace {

constexpr char WordMl[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr char OdfTexto[] = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// A CPF or CNPJ laid out from its digits: one stored with its punctuation
// ("123.456.789-09", 14 characters) would otherwise be laid out as a CNPJ
// and come out garbled; anything but 11 or 14 digits stays empty.
QString documentoFormatado(const QString &guardado)
{
    return FormataCpfCnpj(TextFold::digitsOnly(guardado));
}

// Matches on the namespace URI and the local name, not on the prefix, since a document may bind
// any prefix to the same URI. An element without a namespace never matches.
bool elemento(const xmlNode *n, const char *ns, const char *nome)
{
    return n->type == XML_ELEMENT_NODE && n->ns && n->ns->href
           && std::strcmp(reinterpret_cast<const char *>(n->ns->href), ns) == 0
           && std::strcmp(reinterpret_cast<const char *>(n->name), nome) == 0;
}

// Headings count as paragraphs in OpenDocument, where they are text:h elements of their own;
// WordprocessingML uses w:p for both.
bool paragrafo(const xmlNode *n, bool wordml)
{
    return wordml ? elemento(n, WordMl, "p") : (elemento(n, OdfTexto, "p") || elemento(n, OdfTexto, "h"));
}

// The text nodes of a paragraph in reading order, without those of the
// paragraphs nested in it (text boxes, frames), which are paragraphs of
// their own.
void textosDoParagrafo(xmlNode *pai, bool wordml, std::vector<xmlNode *> &textos)
{
    for (xmlNode *c = pai->children; c; c = c->next) {
        if (c->type == XML_TEXT_NODE) {
            // In WordprocessingML only the text inside w:t is taken, so field codes and whitespace
            // between elements stay out of the joined text. In OpenDocument each text node below
            // the paragraph counts.
            if (!wordml || elemento(pai, WordMl, "t"))
                textos.push_back(c);
        } else if (c->type == XML_ELEMENT_NODE && !paragrafo(c, wordml)) {
            textosDoParagrafo(c, wordml, textos);
        }
    }
}

// Collects paragraphs in document order. It also descends into the paragraphs it has just listed,
// so a nested one gets its own entry; as textosDoParagrafo stops at nested paragraphs, no text
// node is handled under two of them.
void paragrafos(xmlNode *n, bool wordml, std::vector<xmlNode *> &lista)
{
    for (xmlNode *c = n; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (paragrafo(c, wordml))
            lista.push_back(c);
        paragrafos(c->children, wordml, lista);
    }
}

// Replaces every occurrence of `de` in the paragraph whose text is split in
// `partes`: the value goes where the placeholder begins, and what it spanned
// in the following parts is taken out of them, so the runs keep their
// formatting.
bool substituir(QStringList &partes, const QString &de, const QString &para)
{
    // An empty placeholder would match at every position and the loop would keep finding it.
    if (de.isEmpty())
        return false;
    bool mudou = false;
    qsizetype desde = 0;
    for (;;) {
        // Joined again on each round because the previous replacement changed the parts and their
        // lengths.
        const QString todo = partes.join(QString());
        const qsizetype inicio = todo.indexOf(de, desde);
        if (inicio < 0)
            return mudou;
        const qsizetype fim = inicio + de.size();
        qsizetype i = 0, posI = 0;
        // Finds the part that holds the first character of the match. Parts that end at or before
        // it are skipped, empty ones included. With the parts "Sr. <loc" and "ador>," and the
        // placeholder "<locador>", inicio is 4 and fim is 13, so i stays 0.
        while (posI + partes[i].size() <= inicio)
            posI += partes[i++].size();
        // Goes on to the part that holds the last character of the match. In the same example the
        // first part ends at 8, before 13, so j becomes 1 and posJ 8.
        qsizetype j = i, posJ = posI;
        while (posJ + partes[j].size() < fim)
            posJ += partes[j++].size();
        // Taken before partes[i] is overwritten, because i and j may be the same part. In the
        // example it is ",", and the parts end up as "Sr. " plus the value, and ",".
        const QString resto = partes[j].mid(fim - posJ);
        partes[i] = partes[i].left(inicio - posI) + para + (i == j ? resto : QString());
        for (qsizetype k = i + 1; k <= j; ++k)
            partes[k] = k == j ? resto : QString();
        // The search resumes behind the inserted value, so a value that contains its own
        // placeholder is not expanded again without end.
        desde = inicio + para.size();
        mudou = true;
    }
}

// Frees the libxml2 tree on each way out, exceptions included. The nodes belong to the document,
// so node pointers are valid only as long as it lives.
struct LiberarDoc
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};

QString parteDoTexto(bool wordml)
{
    return wordml ? QStringLiteral("word/document.xml") : QStringLiteral("content.xml");
}

} // namespace

// An invalid date gives an empty text, so a contract without a date leaves a blank in the
// document. The month names are fixed here and do not depend on the system's locale.
QString DataPorExtenso(const QDate &data)
{
    static const char16_t *const meses[] = {u"janeiro", u"fevereiro", u"março",    u"abril",   u"maio",     u"junho",
                                            u"julho",   u"agosto",    u"setembro", u"outubro", u"novembro", u"dezembro"};
    if (!data.isValid())
        return {};
    return QStringLiteral("%1 de %2 de %3")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromUtf16(meses[data.month() - 1]))
        .arg(data.year(), 4, 10, QLatin1Char('0'));
}

Substituicoes ValoresDoContrato(Session &s, const TT_LOCACAO &c, const TT_CLI &cli, const QDate &hoje)
{
    Substituicoes v;
    // The cells start as null and stay so when the query finds no row; texto() turns those into
    // empty texts. Both arrays are read by position, so the order of the columns in each SELECT
    // must match the indexes used below.
    QVariantList emp(7), aut(7);
    {
        QSqlQuery q = s.exec(QStringLiteral("SELECT FANTEMP, ENDEMP, BAIEMP, CIDEMP, ESTEMP, CEPEMP, CNPJEMP FROM T_EMP "
                                            "WHERE CDEMP = ?"),
                             {c.CDEMP()});
        if (q.next())
            for (int i = 0; i < 7; ++i)
                emp[i] = q.value(i);
    }
    // Only a vehicle fills the vehicle's placeholders; other kinds get empty
    // texts and zero values.
    if (c.TIPODEPROPRIEDADE().trimmed() == u"AUTOMÓVEL") {
        QSqlQuery q = s.exec(QStringLiteral("SELECT CAPACIDADE, PRCVENDA, PRECOLAVAGEM, DESCRICAO, COR, PLACA, CHASSI "
                                            "FROM T_AUTOMOVEL WHERE CODIGO = ?"),
                             {c.PROPRIEDADE()});
        if (q.next())
            for (int i = 0; i < 7; ++i)
                aut[i] = q.value(i);
    }
    const QString atendente =
        texto(s.scalar(QStringLiteral("SELECT DEVEN FROM T_VENDE WHERE CDVEN = ?"), {c.ATENDENTE()}));
    const QString pagamento =
        texto(s.scalar(QStringLiteral("SELECT DETPG FROM T_TPGTO WHERE CDTPG = ?"), {c.CDTPG()}));
    const QString locador = NomeProprio(cli.DECLI());

    v << qMakePair(u"<empresa>"_s, NomeProprio(texto(emp[0])))
      << qMakePair(u"<endereco>"_s, QStringLiteral("%1, %2 - %3/%4")
                                         .arg(texto(emp[1]), texto(emp[2]), texto(emp[3]), texto(emp[4])))
      << qMakePair(u"<cep>"_s, texto(emp[5]))
      << qMakePair(u"<cnpj>"_s, documentoFormatado(texto(emp[6])))
      << qMakePair(u"<preco>"_s, c.PRECO().toString(2, true))
      << qMakePair(u"<multa>"_s, c.PRECO().toString(2, true))
      << qMakePair(u"<capacidade>"_s, DinheiroExibido(ValorDaCelula(aut[0])))
      << qMakePair(u"<valordevenda>"_s, DinheiroExibido(ValorDaCelula(aut[1])))
      << qMakePair(u"<multalavagem>"_s, DinheiroExibido(ValorDaCelula(aut[2])))
      << qMakePair(u"<locador>"_s, locador)
      << qMakePair(u"<cpflocatario>"_s, documentoFormatado(cli.CNPJ_CPFCLI()))
      << qMakePair(u"<RG>"_s, cli.INSC_RGCLI())
      << qMakePair(u"<ddd>"_s, cli.DDDCLI())
      << qMakePair(u"<celular>"_s, cli.FONECLI())
      << qMakePair(u"<datasaida>"_s, DataPorExtenso(c.DTINICIO().date()))
      << qMakePair(u"<dataprevista>"_s, DataPorExtenso(c.DTFINAL().date()))
      << qMakePair(u"<produto>"_s, texto(aut[3]))
      << qMakePair(u"<cor>"_s, texto(aut[4]))
      << qMakePair(u"<placa>"_s, texto(aut[5]))
      << qMakePair(u"<chassi>"_s, texto(aut[6]))
      << qMakePair(u"<observacoes>"_s, c.OBSDALOCACAO())
      << qMakePair(u"<usuario>"_s, atendente)
      << qMakePair(u"<dataatual>"_s, DataPorExtenso(hoje))
      << qMakePair(u"<FPGTO>"_s, pagamento)
      << qMakePair(u"<respentrega>"_s, atendente)
      << qMakePair(u"<resprecbe>"_s, locador)
      << qMakePair(u"<resploc>"_s, cli.DECLI())
      << qMakePair(u"<respemp>"_s, atendente);

    QList<QPair<QString, QString>> itens;
    {
        QSqlQuery q = s.exec(QStringLiteral("SELECT DESCRICAO, SIM FROM T_LOCACAOCHK WHERE LOCACAO = ? ORDER BY AUTOCOD"),
                             {c.AUTOCOD()});
        while (q.next())
            itens << qMakePair(texto(q.value(0)), texto(q.value(1)));
    }
    const QString x = QStringLiteral("X");
    if (!itens.isEmpty()) {
        // Each stored item yields a pair of marks, exactly one of them "X". An item described as
        // "3" with SIM = "S" puts "X" in <op3sim> and nothing in <op3nao>; any other SIM value
        // does the reverse.
        for (const auto &[descricao, sim] : itens) {
            const bool marcado = sim == u"S";
            v << qMakePair(QStringLiteral("<op%1sim>").arg(descricao), marcado ? x : QString())
              << qMakePair(QStringLiteral("<op%1nao>").arg(descricao), marcado ? QString() : x);
        }
    } else {
        // A contract without stored items has the numbers 0 to 11 marked as "nao".
        for (int i = 0; i <= 11; ++i)
            v << qMakePair(QStringLiteral("<op%1sim>").arg(i), QString())
              << qMakePair(QStringLiteral("<op%1nao>").arg(i), x);
    }
    return v;
}

QByteArray SubstituirNoXml(const QByteArray &xml, const Substituicoes &valores, bool wordml)
{
    dfe::ensureLibXml();
    std::unique_ptr<xmlDoc, LiberarDoc> doc(dfe::parseXmlSafely(xml));
    std::vector<xmlNode *> lista;
    // The nodes are collected before anything is changed. The loop below alters text content and
    // one attribute but neither adds nor removes elements or text nodes, so the pointers in the
    // list stay valid.
    paragrafos(xmlDocGetRootElement(doc.get()), wordml, lista);
    for (xmlNode *p : lista) {
        std::vector<xmlNode *> nos;
        textosDoParagrafo(p, wordml, nos);
        if (nos.empty())
            continue;
        QStringList partes;
        // partes and nos run in parallel: partes[i] is the text of nos[i]. substituir() keeps the
        // number of parts, emptying a part instead of removing it, so the indexes still agree when
        // the texts are written back.
        for (xmlNode *n : nos)
            partes << QString::fromUtf8(reinterpret_cast<const char *>(n->content));
        const QStringList antes = partes;
        bool mudou = false;
        // The call stands left of || on purpose of evaluation: the other way round, the first
        // successful replacement would short-circuit all later pairs.
        for (const auto &[de, para] : valores)
            mudou = substituir(partes, de, para) || mudou;
        if (!mudou)
            continue;
        for (std::size_t i = 0; i < nos.size(); ++i) {
            // Only nodes whose text differs are written.
            if (partes[qsizetype(i)] == antes[qsizetype(i)])
                continue;
            // A text node takes its content literally (no entity parsing).
            xmlNodeSetContent(nos[i], reinterpret_cast<const xmlChar *>(partes[qsizetype(i)].toUtf8().constData()));
            // Word drops blanks at the ends of a run unless told to keep them.
            if (wordml)
                xmlNodeSetSpacePreserve(nos[i]->parent, 1);
        }
    }
    xmlChar *saida = nullptr;
    int tamanho = 0;
    xmlDocDumpMemoryEnc(doc.get(), &saida, &tamanho, "UTF-8");
    if (!saida)
        throw Error(QStringLiteral("Não foi possível montar o documento do contrato."));
    // Copies the buffer with its explicit length before it is released; libxml2 allocated it, so
    // it goes back through xmlFree.
    QByteArray r(reinterpret_cast<const char *>(saida), tamanho);
    xmlFree(saida);
    return r;
}

QString NomeDoArquivoDoContrato(qint64 numero, const QString &nomeDoCliente)
{
    QString nome;
    // Dropped characters are not replaced by anything: number 42 and "A/B: Silva" give "42-AB
    // Silva".
    for (const QChar ch : nomeDoCliente) {
        if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format
            || QStringView(u"/\\:*?\"<>|").contains(ch))
            continue;
        nome += ch;
    }
    // The name is inserted last, so a "%1" inside it is not taken for a place marker.
    return QStringLiteral("%1-%2").arg(numero).arg(nome);
}

QString ModeloDoContrato(const QString &pasta)
{
    for (const char *ext : {".odt", ".docx"}) {
        const QString f = QDir(pasta).filePath(QString::fromUtf16(NomeDoModelo) + QLatin1String(ext));
        // A folder that happens to bear the template's name does not count.
        if (QFileInfo(f).isFile())
            return f;
    }
    return {};
}

QString GerarDocumento(const QString &modelo, const QString &arquivo, const Substituicoes &valores)
{
    // The extension alone decides the format, and with it both the part to look for and the
    // elements treated as text.
    const bool wordml = modelo.endsWith(u".docx", Qt::CaseInsensitive);
    QList<ZipArchive::Entry> partes = ZipArchive::read(modelo);
    const QString principal = parteDoTexto(wordml);
    bool achou = false;
    for (ZipArchive::Entry &e : partes) {
        // Other parts of the package go back with the data they were read with, so a placeholder
        // in a separate Word header or footer part is not replaced.
        if (e.name != principal)
            continue;
        e.data = SubstituirNoXml(e.data, valores, wordml);
        e.modified = {};
        achou = true;
    }
    if (!achou)
        throw Error(QStringLiteral("O modelo do contrato não é um documento de texto válido: %1").arg(modelo));
    ZipArchive::write(arquivo, partes);
    return arquivo;
}

QString GeraContrato(Session &s, const TT_CLI &cliente, const TT_LOCACAO &contrato, const QDate &hoje,
                     const QString &home)
{
    const QString pasta = QDir(home).filePath(QString::fromUtf16(PastaDosContratos));
    const QString modelo = ModeloDoContrato(pasta);
    // Checked before ValoresDoContrato is called, so no query runs without a template.
    if (modelo.isEmpty())
        return {};
    // The result takes the template's own extension, which keeps name and content format in step.
    const QString arquivo = QDir(pasta).filePath(NomeDoArquivoDoContrato(contrato.AUTOCOD(), cliente.DECLI()) + u'.'
                                                 + QFileInfo(modelo).suffix());
    return GerarDocumento(modelo, arquivo, ValoresDoContrato(s, contrato, cliente, hoje));
}

} // namespace vx::registers::rentals
