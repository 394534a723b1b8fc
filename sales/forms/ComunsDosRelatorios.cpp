/*
 * Writes text rows into report grids and refills the brand filter, turning a failed read into a
 * message so the window can still open.
 */
#include "sales/forms/ComunsDosRelatorios.h"

#include "sales/cash/ListasDasVendas.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

#include <QComboBox>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace vx::sales {

// The grid must already have the row and the columns; setItem then hands it each new item to own.
void PreencherLinha(QTableWidget *grade, int linha, const QStringList &celulas, int primeiraADireita, bool vermelho)
{
    for (int c = 0; c < celulas.size(); ++c) {
        auto *item = new QTableWidgetItem(celulas.at(c));
        if (c >= primeiraADireita)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (vermelho)
            item->setForeground(Qt::red);
        grade->setItem(linha, c, item);
    }
}

void CarregarMarcasDosItens(QComboBox *lista, shell::IContextoDoMenu &contexto)
{
    const QString atual = lista->currentText();
    lista->clear();
    lista->addItem(QString());
    try {
        lista->addItems(ListasDasVendas(contexto.DM().Conexao()).Marcas());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // findText gives -1 for a brand that is gone, which qMax turns into 0, the blank entry.
    lista->setCurrentIndex(qMax(0, lista->findText(atual)));
}

} // namespace vx::sales
