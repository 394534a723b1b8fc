#pragma once

#include "core/util/QtForward.h"
#include "finance/payables/OperacoesDoCaixa.h"

#include <QDate>
#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Importar Baixas de Duplicatas": the settlements registered on the cash
// book's day, marked by the user and brought into the cash book in one
// transaction. The cash book sets "dia" and "cdemp".
class TF_ImpBxDupCx final : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QDate dia MEMBER dia)
    Q_PROPERTY(int cdemp MEMBER cdemp)
public:
    explicit TF_ImpBxDupCx(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QDate dia;
    int cdemp = 0;
    QComboBox *cbemp;
    QLineEdit *data; // "Data Inclusão Livro"
    QTableWidget *DBGrid1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3; // Marcar Tudo, Importar, Fechar

    void Listar();
    void Marcar(int linha);
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void encherEmpresas();

    shell::IContextoDoMenu &m_contexto;
    QList<BaixaParaImportar> m_baixas;
    QList<bool> m_marcas;
    bool m_mostrado = false;
};

} // namespace vx::finance::forms
