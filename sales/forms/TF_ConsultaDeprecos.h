#pragma once

#include "core/util/QtForward.h"
#include "sales/counter/ConsultaDePrecos.h"

#include <QDialog>

#include <memory>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

class ModeloDePrecos;

// The family of the large print, or the system's sans font when the
// display font is not installed.
QString FamiliaDaConsultaDePrecos();

// "Consulta de Preços": the large-print price check of the register.
class TF_ConsultaDeprecos final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ConsultaDeprecos(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_ConsultaDeprecos() override;

    QStackedWidget *Notebook1;
    QTreeView *ListView1;
    QLineEdit *Edit1;
    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label2;

    void Edit1KeyPress();
    void ListView1KeyPress();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void mostrarProduto(const QString &descricao, Currency preco);
    void mostrarPreco(const QString &texto, int tamanho);

    shell::IContextoDoMenu &m_contexto;
    std::unique_ptr<ConsultaDePrecos> m_consulta;
    ModeloDePrecos *m_lista;
};

} // namespace vx::sales
