#pragma once

#include <QCompleter>
#include <QStringListModel>

namespace vx::ui {

// The names a completer offers; each also answers, under Qt::UserRole, in
// the form names are compared in (TextFold::comparable).
class NomesSemAcentos : public QStringListModel
{
    Q_OBJECT
public:
    using QStringListModel::QStringListModel;
    QVariant data(const QModelIndex &index, int role) const override;
};

// A completer over a list of names (cities, districts) that finds a name
// typed with or without its accents, in either direction: "SAO" offers
// "SÃO PAULO" and "SÃO" offers "SAO GABRIEL". The name put in the field is
// the list's own spelling.
class CompletadorSemAcentos : public QCompleter
{
    Q_OBJECT
public:
    explicit CompletadorSemAcentos(QObject *dono = nullptr);

    void setNomes(const QStringList &nomes);
    QStringList nomes() const;
    // The list's spelling of `texto`, accents, case and repeated blanks
    // aside; empty when the list holds no such name.
    QString NomeDaLista(const QString &texto) const;

    QStringList splitPath(const QString &caminho) const override;
    QString pathFromIndex(const QModelIndex &indice) const override;

private:
    NomesSemAcentos *m_nomes;
};

} // namespace vx::ui
