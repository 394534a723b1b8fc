#pragma once

#include "core/util/QtForward.h"
#include "sales/cash/comandas/PesquisaDeProdutos.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Pesquisa de Produtos": the company's products by description; Enter on a
// row returns its code, Esc returns 0.
class Tf_PesqPrd final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_PesqPrd(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    int execute(const QString &descricao);
    // The first search of the text, without the modal loop.
    void preparar(const QString &descricao);
    void SpeedButton1Click();

    QLabel *Label1;
    QLineEdit *Edit1;
    QPushButton *SpeedButton1;
    QTableWidget *DBGrid1;
    int cditem = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void mostrar(const QList<ProdutoDaPesquisa> &produtos);

    shell::IContextoDoMenu &m_contexto;
    QList<ProdutoDaPesquisa> m_produtos;
};

} // namespace vx::sales
