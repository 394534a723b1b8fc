/*
 * Builds two windows: the about box and the picture of an alert. Both make a label clickable
 * through an event filter on the dialog, since QLabel has no click signal, and pass the event on
 * to QDialog afterwards. The about box reads its contact texts from the shell's settings while it
 * is built. The picture window instead expects its caller to set pathfoto and link after
 * construction, pathfoto before the showing that is to load it.
 */
#include "app/Tf_sobre.h"

#include "core/shell/AtualizacaoDoPrograma.h"
#include "core/shell/ContatosDoFabricante.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/ImagemRemota.h"
#include "core/ui/TStyles.h"
#include "core/util/SystemInfo.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vx::app {

const QList<Setting> &Tf_sobre::Declaracoes()
{
    return shell::DeclaracoesDosContatos();
}

QString Tf_sobre::ValorDoContato(Contato contato)
{
    // The number is cast straight across, so both enums must keep the same order.
    return shell::ValorDoContato(shell::ContatoDoFabricante(int(contato)));
}

Tf_sobre::Tf_sobre(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("f_sobre"));
    setWindowTitle(QStringLiteral("Sobre..."));
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    auto *lay = new QVBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setAlignment(Qt::AlignCenter);
    const QPixmap icone(TStyles::atual().Icone);
    // Without a loadable icon the label stays empty, as a null pixmap cannot be scaled.
    if (!icone.isNull())
        Image1->setPixmap(icone.scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Label1 = new QLabel(QStringLiteral("Vendrix"), this);
    QFont f = Label1->font();
    f.setPointSize(f.pointSize() + 8);
    f.setBold(true);
    Label1->setFont(f);
    lbVersao = new QLabel(QStringLiteral("Versão ") + VersaoDoExecutavel(), this);
    lbVersao->setObjectName(QStringLiteral("lbVersao"));
    Label2 = new QLabel(QStringLiteral("Quorvel - Dodizovuze "), this);
    Label3 = new QLabel(QStringLiteral("Quorvel - Dodizovuze e Dudazovar"), this);
    const QString whatsapp = ValorDoContato(Whatsapp);
    Label4 = new QLabel(QStringLiteral("Whatsapp: ") + whatsapp, this);
    Label4->setObjectName(QStringLiteral("Label4"));
    // Hidden when no number is set; a hidden widget takes no room in the layout.
    Label4->setVisible(!whatsapp.isEmpty());
    Label6 = new QLabel(EnderecoWeb(), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setCursor(Qt::PointingHandCursor);
    Label6->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    Label6->installEventFilter(this);
    Label5 = new QLabel(QStringLiteral("Email: ") + ValorDoContato(EmailDeVendas), this);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    for (QWidget *w : {static_cast<QWidget *>(Image1), static_cast<QWidget *>(Label1), static_cast<QWidget *>(lbVersao),
                       static_cast<QWidget *>(Label2),
                       static_cast<QWidget *>(Label3), static_cast<QWidget *>(Label4), static_cast<QWidget *>(Label6),
                       static_cast<QWidget *>(Label5)}) {
        // The order on screen is that of this list, not of creation: Label6 stands above Label5.
        lay->addWidget(w, 0, Qt::AlignHCenter);
    }
    lay->addWidget(BitBtn1, 0, Qt::AlignRight);
}

bool Tf_sobre::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the address hands it to the desktop's browser.
    if (watched == Label6 && event->type() == QEvent::MouseButtonRelease)
        DialogService::current().openExternally(EnderecoWeb());
    return QDialog::eventFilter(watched, event);
}

TfrmScreenSaver::TfrmScreenSaver(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint)
{
    setObjectName(QStringLiteral("frmScreenSaver"));
    setStyleSheet(QStringLiteral("QDialog { background: #F7F7F7; }"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(this);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->installEventFilter(this);
    lay->addWidget(Image1);
}

void TfrmScreenSaver::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show event that AberturaDaJanela accepts goes on to maximise and load.
    if (!ui::AberturaDaJanela(event))
        return;
    setWindowState(windowState() | Qt::WindowMaximized);
    // Downloads only into an empty label, so a label that still holds a picture keeps it.
    if (!pathfoto.isEmpty() && Image1->pixmap().isNull())
        BaixaImagemJpg(pathfoto, Image1);
}

void TfrmScreenSaver::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // QDialog would also close on Esc, but without emptying the label; once cleared, it is
        // loaded again from pathfoto at the next opening.
        Image1->clear();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Returns false when the link is refused, otherwise what openExternally reports; the dialog stays
// open either way.
bool TfrmScreenSaver::ImagemClicada()
{
    // The link comes from the alerts feed: only https is opened.
    if (!shell::LinkSeguro(link))
        return false;
    return DialogService::current().openExternally(link.trimmed());
}

bool TfrmScreenSaver::eventFilter(QObject *watched, QEvent *event)
{
    // The release of whichever mouse button counts, and the result is not needed here.
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease)
        ImagemClicada();
    return QDialog::eventFilter(watched, event);
}

} // namespace vx::app
