#pragma once

#include "core/util/QtForward.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>

namespace vx {
class Session;
}

namespace vx::sales {

// The complement picker: the products of a complement group as tiles, at
// most "maxcomp" of them ticked; whichever way it closes, the ticked ones
// come back as [{"indexItem", "cditem", "cdcomp", "descricao"}] in tile order.
class TFrmSelecionarItens final : public QDialog
{
    Q_OBJECT
public:
    TFrmSelecionarItens(Session &session, QWidget *parent = nullptr);

    // vx::Error when a key of the input is missing or not an integer.
    QJsonArray execute(const QJsonObject &RecJson);
    // The tiles of the group, without the modal loop.
    void preparar(const QJsonObject &RecJson);
    QJsonArray selecionados() const;
    int ContarSelecionados() const;
    // Replaces the tiles: [{"codigo", "descricao", "imagem"}].
    void CarregarItens(const QString &json);

    int MaxComp = 0;
    QLabel *Label1;
    QPushButton *btnConfirmar;
    QList<QCheckBox *> tiles;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    Session &m_session;
    QVBoxLayout *m_itens;
    int m_itemIndex = 0;
    int m_cditem = 0;
};

} // namespace vx::sales
