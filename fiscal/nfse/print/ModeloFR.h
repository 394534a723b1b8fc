#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

// The text of a report template as a shop's designer saves it (".fr3": an
// XML tree of report pages, their bands and the objects on the bands), read
// into a tree of objects with their properties as written. What each class
// and property means for the page is the layout's business (MontagemFR.h).
namespace vx::nfse::fr {

struct TObjetoFR
{
    QString Classe; // the element's name: TfrxReportPage, TfrxMasterData, TfrxMemoView…
    QString Nome;   // its Name property
    QHash<QString, QString> Propriedades;
    QList<TObjetoFR> Filhos; // a page's bands, a band's objects

    bool Tem(const QString &propriedade) const { return Propriedades.contains(propriedade); }
    QString Texto(const QString &propriedade, const QString &padrao = {}) const
    {
        return Propriedades.value(propriedade, padrao);
    }
    // A number as the designer writes it ("12.5"; a comma is taken as the
    // decimal point too); `padrao` when absent or not a number.
    double Numero(const QString &propriedade, double padrao = 0) const;
    // "True"/"False", any letter case.
    bool Logico(const QString &propriedade, bool padrao) const;
    bool Visivel() const { return Logico(QStringLiteral("Visible"), true); }
    void SetVisivel(bool visivel);
    // Left, Top, Width, Height in 1/96 inch (band objects: from the band's corner).
    QRectF Retangulo() const;
};

class TModeloFR
{
public:
    // Reads a template's text; a text that is not one raises vx::Error with
    // a Portuguese message saying what is wrong and where.
    static TModeloFR Ler(const QByteArray &texto);

    // The report pages in the order they print (data and dialog pages are
    // not printed and not kept).
    QList<TObjetoFR> Paginas;
    // The template's own script (kept for the record; it is not run).
    QString Script;
    // The file it was read from; empty for a template given as text.
    QString Arquivo;

    // The object of that name anywhere in the template (pages, bands,
    // objects); letter case ignored, as the designer's names are. Null when
    // there is none.
    TObjetoFR *Objeto(const QString &nome);
    const TObjetoFR *Objeto(const QString &nome) const;
    bool Tem(const QString &nome) const { return Objeto(nome) != nullptr; }
};

} // namespace vx::nfse::fr
