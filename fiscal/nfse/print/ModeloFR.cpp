/*
 * Parses a report template's XML into a tree of objects with string properties, then answers
 * lookups by name and typed reads of those properties. One stream reader is shared by all the
 * parsing methods, so each of them must leave it at the end of the element it was given, or its
 * caller would take a nested element for a sibling. Any stream error is raised as vx::Error, so a
 * partly read tree is not returned.
 */
#include "fiscal/nfse/print/ModeloFR.h"

#include "core/util/Error.h"

#include <QXmlStreamReader>

namespace vx::nfse::fr {

using namespace Qt::StringLiterals;

namespace {

// Decides which children become objects of the tree; inside an object, other elements are skipped,
// except Formats.
bool ehClasseDoModelo(QStringView nome) { return nome.startsWith(u"Tfrx"); }

// Memo texts come under one of three names by the designer's version: the
// text itself, its UTF-16 form, or its UTF-8 bytes written as characters.
void normalizarTexto(TObjetoFR &o)
{
    // A Text property already present wins over the other forms, and whichever is found is copied
    // to Text, so later code has one name to read.
    if (o.Tem(u"Text"_s))
        return;
    if (o.Tem(u"Memo.UTF8W"_s))
        o.Propriedades.insert(u"Text"_s, o.Propriedades.value(u"Memo.UTF8W"_s));
    else if (o.Tem(u"Memo.UTF8"_s))
        o.Propriedades.insert(u"Text"_s, QString::fromUtf8(o.Propriedades.value(u"Memo.UTF8"_s).toLatin1()));
    else if (o.Tem(u"Memo.Text"_s))
        o.Propriedades.insert(u"Text"_s, o.Propriedades.value(u"Memo.Text"_s));
}

class Leitor
{
public:
    explicit Leitor(const QByteArray &texto) : m_xml(texto) {}

    TModeloFR ler()
    {
        TModeloFR modelo;
        if (!proximoElemento())
            falhar(u"o texto não é um modelo de relatório (nenhum elemento XML)"_s);
        if (m_xml.name() != u"TfrxReport")
            falhar(u"o texto não é um modelo de relatório (o primeiro elemento é \"%1\", não \"TfrxReport\")"_s.arg(
                m_xml.name()));
        // Attributes belong to the current token, so the script must be taken before proximoFilho
        // moves the reader on.
        modelo.Script = m_xml.attributes().value(u"ScriptText.Text"_s).toString();
        while (proximoFilho()) {
            if (m_xml.name() == u"TfrxReportPage") {
                TObjetoFR pagina = objeto();
                modelo.Paginas.append(std::move(pagina));
            } else {
                m_xml.skipCurrentElement();
            }
        }
        verificar();
        return modelo;
    }

private:
    // The element just started, with everything under it.
    TObjetoFR objeto()
    {
        TObjetoFR o;
        o.Classe = m_xml.name().toString();
        for (const QXmlStreamAttribute &a : m_xml.attributes())
            o.Propriedades.insert(a.name().toString(), a.value().toString());
        o.Nome = o.Propriedades.value(u"Name"_s);
        normalizarTexto(o);
        while (proximoFilho()) {
            if (ehClasseDoModelo(m_xml.name()))
                o.Filhos.append(objeto());
            else if (m_xml.name() == u"Formats")
                formatos(o);
            else
                m_xml.skipCurrentElement();
        }
        return o;
    }

    // The display formats of a memo's expressions: the first one stands for
    // all (a memo of this program's templates shows one value).
    void formatos(TObjetoFR &o)
    {
        bool primeiro = true;
        while (proximoFilho()) {
            if (primeiro && m_xml.name() == u"item") {
                // The prefix keeps these apart from the memo's own properties: Kind="fkNumeric" is
                // stored as "DisplayFormat.Kind".
                for (const QXmlStreamAttribute &a : m_xml.attributes())
                    o.Propriedades.insert(u"DisplayFormat."_s + a.name().toString(), a.value().toString());
                primeiro = false;
            }
            m_xml.skipCurrentElement();
        }
    }

    bool proximoElemento()
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement())
                return true;
        }
        verificar();
        return false;
    }

    // The next child of the element being read; false at its end.
    bool proximoFilho()
    {
        // readNextStartElement returns false both at the parent's end and on an error. Without the
        // check after it, a truncated template would pass for a complete, smaller one.
        const bool ok = m_xml.readNextStartElement();
        verificar();
        return ok;
    }

    void verificar()
    {
        // A premature end is held back for the second test, which gives it a message of its own.
        if (m_xml.hasError() && m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            falhar(u"%1 (linha %2, coluna %3)"_s.arg(m_xml.errorString()).arg(m_xml.lineNumber()).arg(
                m_xml.columnNumber()));
        if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            falhar(u"o texto termina antes do fim do modelo (linha %1)"_s.arg(m_xml.lineNumber()));
    }

    [[noreturn]] static void falhar(const QString &motivo)
    {
        // The sentence adds the final period, so reasons are passed without one.
        throw vx::Error(u"O modelo de impressão não pôde ser lido: %1."_s.arg(motivo));
    }

    QXmlStreamReader m_xml;
};

// Depth first, an object before its children; with duplicate names the first one met is returned.
// The pointer is into the tree and holds until the lists around it are changed.
TObjetoFR *procurar(QList<TObjetoFR> &lista, const QString &nome)
{
    for (TObjetoFR &o : lista) {
        if (o.Nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &o;
        if (TObjetoFR *f = procurar(o.Filhos, nome))
            return f;
    }
    return nullptr;
}

} // namespace

double TObjetoFR::Numero(const QString &propriedade, double padrao) const
{
    const auto it = Propriedades.constFind(propriedade);
    if (it == Propriedades.constEnd())
        return padrao;
    bool ok = false;
    // "12,5" reads as 12.5, but "1.234,5" becomes "1.234.5", which is not a number and gives the
    // default.
    const double v = QString(*it).replace(u',', u'.').trimmed().toDouble(&ok);
    return ok ? v : padrao;
}

bool TObjetoFR::Logico(const QString &propriedade, bool padrao) const
{
    const auto it = Propriedades.constFind(propriedade);
    if (it == Propriedades.constEnd())
        return padrao;
    if (it->compare(u"True"_s, Qt::CaseInsensitive) == 0)
        return true;
    if (it->compare(u"False"_s, Qt::CaseInsensitive) == 0)
        return false;
    return padrao;
}

// Stored as the same text that Visivel reads back, replacing what the template said.
void TObjetoFR::SetVisivel(bool visivel)
{
    Propriedades.insert(u"Visible"_s, visivel ? u"True"_s : u"False"_s);
}

QRectF TObjetoFR::Retangulo() const
{
    return {Numero(u"Left"_s), Numero(u"Top"_s), Numero(u"Width"_s), Numero(u"Height"_s)};
}

TModeloFR TModeloFR::Ler(const QByteArray &texto)
{
    return Leitor(texto).ler();
}

TObjetoFR *TModeloFR::Objeto(const QString &nome)
{
    // Objects without a Name have an empty Nome, so an empty search would match the first of them.
    return nome.isEmpty() ? nullptr : procurar(Paginas, nome);
}

const TObjetoFR *TModeloFR::Objeto(const QString &nome) const
{
    return const_cast<TModeloFR *>(this)->Objeto(nome);
}

} // namespace vx::nfse::fr
