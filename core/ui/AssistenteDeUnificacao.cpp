/*
 * Builds the shared parts of the merge wizards: the warning block, the summary rows and the wait
 * cursor. The summary's indicators start at "Não" and are turned to "OK" by MarcarProcessados,
 * which works on the labels LinhasDoResumo handed back to the screen.
 */
#include "core/ui/AssistenteDeUnificacao.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::ui {

void AvisoDePerigo(QWidget *dono, QVBoxLayout *v, const QStringList &avisos)
{
    auto *titulo = new QLabel(u"Procedimento Perigoso"_s, dono);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    v->addWidget(titulo);
    for (const QString &aviso : avisos) {
        auto *l = new QLabel(aviso, dono);
        l->setWordWrap(true);
        v->addWidget(l);
    }
}

void LinhasDoResumo(QGridLayout *g, QWidget *dono, const QList<LinhaDoResumo> &linhas)
{
    int r = 1;
    // The new labels are stored through the row's double pointers, so `quantos` and `ok` must
    // point to the screen's own label variables; null in either would be dereferenced.
    for (const LinhaDoResumo &l : linhas) {
        *l.quantos = new QLabel(dono);
        (*l.quantos)->setObjectName(QString::fromLatin1(l.nome));
        *l.ok = new QLabel(u"Não"_s, dono);
        g->addWidget(new QLabel(l.rotulo, dono), r, 0);
        g->addWidget(*l.quantos, r, 1);
        g->addWidget(*l.ok, r, 2);
        ++r;
    }
}

void MarcarProcessados(const QList<QLabel *> &indicadores, bool negrito)
{
    for (QLabel *ok : indicadores) {
        ok->setText(u"OK"_s);
        if (negrito) {
            QFont f = ok->font();
            f.setBold(true);
            ok->setFont(f);
        }
    }
}

CursorDeEspera::CursorDeEspera()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CursorDeEspera::~CursorDeEspera()
{
    // Takes one entry off Qt's stack of override cursors, so each instance undoes just its own and
    // nested ones bring back the outer cursor.
    QApplication::restoreOverrideCursor();
}

} // namespace vx::ui
