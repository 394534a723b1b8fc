/*
 * Shows one picture in a modal window sized to it, taken from a file or from a pixmap, and closes
 * on a key press. Both ways of running it fill the label, fit the window and then block until it
 * closes.
 */
#include "core/ui/TImageView.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/JanelaDentroDaTela.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx {

TImageView::TImageView(QWidget *dono) : QDialog(dono)
{
    setObjectName(u"ImageView"_s);
    setWindowTitle(u"Imagem preview"_s);
    ui::controles::pintarFundo(this, TStyles::atual().BackgroundColor);
    auto *raiz = new QVBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setAlignment(Qt::AlignCenter);
    raiz->addWidget(Image1);
}

// An empty path skips loading and opens with what the label already holds. A file that fails to
// load throws before the window appears.
int TImageView::execute(const QString &arquivo)
{
    if (!arquivo.isEmpty()) {
        QPixmap p;
        if (!p.load(arquivo))
            throw Error(u"Não foi possível abrir a imagem \"%1\"%2."_s.arg(
                arquivo, QFileInfo::exists(arquivo) ? u": o formato não é reconhecido"_s : u": o arquivo não existe"_s));
        Image1->setPixmap(p);
        adjustSize();
    }
    return exec();
}

int TImageView::execute(const QPixmap &imagem)
{
    // A null pixmap has height 0 and leaves the label as it was.
    if (imagem.height() != 0) {
        Image1->setPixmap(imagem);
        adjustSize();
    }
    return exec();
}

// Replaces QDialog's own key handling, so Enter rejects just as Esc does.
void TImageView::keyPressEvent(QKeyEvent *)
{
    reject();
}

void TImageView::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    // On the screen's centre, not over the screen that opened it.
    ui::CentrarNaTela(this);
}

} // namespace vx
