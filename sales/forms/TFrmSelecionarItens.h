#pragma once

#include "core/util/QtForward.h"
#include "sales/cash/ListaDeLinhas.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QPixmap>

namespace vx {
class Session;
}

namespace vx::sales {

class TCustomListBox;
class TFrameItem;

// The complement picker: the products of a complement group as picture
// tiles, at most "maxcomp" of them ticked; whichever way it closes, the
// ticked ones come back as [{"indexItem", "cditem", "cdcomp", "descricao"}]
// in tile order. A borderless window of 80 % of the screen's height with
// rounded corners and a shadow, the theme's colours, a header to drag it by
// and a picture button to confirm.
class TFrmSelecionarItens final : public QDialog
{
    Q_OBJECT
public:
    TFrmSelecionarItens(Session &session, QWidget *parent = nullptr);
    ~TFrmSelecionarItens() override;

    // vx::Error when a key of the input is missing or not an integer.
    QJsonArray execute(const QJsonObject &RecJson);
    // The tiles of the group, without the modal loop.
    void preparar(const QJsonObject &RecJson);
    QJsonArray selecionados() const;
    int ContarSelecionados() const;
    // Replaces the tiles: [{"codigo", "descricao", "imagem"}].
    void CarregarItens(const QString &json);
    QList<TFrameItem *> tiles() const;

    // The confirm button's pictures, from the home's "img" folder when the
    // shop has put its own there, else the program's own.
    static QString ArquivoDoBotao();
    static QString ArquivoDoBotaoSobre();

    int MaxComp = 0;
    QFrame *pnlCabecalho;
    QLabel *Label1;
    TCustomListBox *sbItens;
    QPushButton *btnConfirmar;
    bool RoundedCornersApplied = false;
    bool ShadowApplied = false;

    // The transparent margin around the window's body that holds its shadow.
    static constexpr int MargemDaSombra = 10;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void aplicarDecoracao();
    void carregarImagensDoBotao();
    void posicionar();

    Session &m_session;
    ListaDeLinhas m_linhas;
    QPixmap m_imagem, m_imagemSobre;
    QPoint m_arrasto;
    bool m_arrastando = false;
    int m_itemIndex = 0;
    int m_cditem = 0;
};

} // namespace vx::sales
