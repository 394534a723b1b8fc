/*
 * Matches names by a folded key while showing their original spelling: the model answers the key
 * under Qt::UserRole, splitPath folds the typed text to compare with it, and pathFromIndex goes
 * back to the display text. Both sides must fold alike, or names stop being found.
 */
#include "core/ui/CompletadorSemAcentos.h"

#include "core/util/TextFold.h"

namespace vx::ui {

QVariant NomesSemAcentos::data(const QModelIndex &index, int role) const
{
    if (role == Qt::UserRole)
        return TextFold::comparable(QStringListModel::data(index, Qt::DisplayRole).toString());
    return QStringListModel::data(index, role);
}

CompletadorSemAcentos::CompletadorSemAcentos(QObject *dono) : QCompleter(dono), m_nomes(new NomesSemAcentos(this))
{
    setModel(m_nomes);
    setCompletionRole(Qt::UserRole);
    setCaseSensitivity(Qt::CaseInsensitive);
    setFilterMode(Qt::MatchStartsWith);
}

void CompletadorSemAcentos::setNomes(const QStringList &nomes)
{
    m_nomes->setStringList(nomes);
}

QStringList CompletadorSemAcentos::nomes() const
{
    return m_nomes->stringList();
}

// The search goes on after a folded match, since the exact spelling may come later: with "SAO
// GABRIEL" before "SÃO GABRIEL", typing the latter returns the second.
QString CompletadorSemAcentos::NomeDaLista(const QString &texto) const
{
    const QString procurado = TextFold::comparable(texto);
    if (procurado.isEmpty())
        return {};
    QString achado;
    for (const QString &nome : m_nomes->stringList()) {
        // The exact spelling wins over a folded match.
        if (nome.trimmed() == texto.trimmed())
            return nome;
        if (achado.isEmpty() && TextFold::comparable(nome) == procurado)
            achado = nome;
    }
    return achado;
}

QStringList CompletadorSemAcentos::splitPath(const QString &caminho) const
{
    // A trailing blank is part of what is typed ("SAO " before "PAULO").
    QString t = TextFold::collapseBlanks(TextFold::foldAccents(caminho)).toUpper();
    while (t.startsWith(u' '))
        t.remove(0, 1);
    // A single element makes the completer match the whole text as one level.
    return {t};
}

QString CompletadorSemAcentos::pathFromIndex(const QModelIndex &indice) const
{
    // The base class would read the completion role here and put the folded key in the field.
    return indice.data(Qt::DisplayRole).toString();
}

} // namespace vx::ui
