#pragma once

#include "core/util/QtForward.h"
#include "core/util/Setting.h"

#include <QDialog>
#include <QList>

namespace vx::app {

// The about box: product and its version, maker, contact lines and the web
// address, which opens in the browser when clicked.
class Tf_sobre final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_sobre(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *Label1;
    QLabel *lbVersao;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label6;
    QLabel *Label5;
    QPushButton *BitBtn1;

    // The maker's contacts (core/shell/ContatosDoFabricante), in the order
    // of ContatoDoFabricante.
    enum Contato { Whatsapp, Site, EmailDeVendas };
    static const QList<Setting> &Declaracoes();
    static QString ValorDoContato(Contato contato);
    static QString EnderecoWeb() { return ValorDoContato(Site); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The full-screen picture of a promotional alert; a click opens its link,
// Esc closes it.
class TfrmScreenSaver final : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmScreenSaver(QWidget *parent = nullptr);

    QString pathfoto;
    QString link;
    QLabel *Image1;

    // The link handed to the desktop on a click (nothing unless https).
    bool ImagemClicada();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace vx::app
