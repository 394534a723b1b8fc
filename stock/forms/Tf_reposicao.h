#pragma once

#include "core/dm/ModeloPaginado.h"
#include "core/util/QtForward.h"

#include <QDialog>
#include <QWidget>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Consulta de Reposição de Estoque": the active products with their
// whole balance and each store's balance side by side, a page at a time; a
// store added since the last "OK" gets its column at the next one.
class Tf_reposicao : public QWidget
{
public:
    explicit Tf_reposicao(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr;
    QLabel *lbitens = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloPaginado *modelo = nullptr; // made afresh by each "OK"
    QPushButton *BitBtn1 = nullptr, *BitBtn4 = nullptr, *BitBtn2 = nullptr;

    void Consultar();

    static int TamanhoDaPagina;

private:
    shell::IContextoDoMenu &m_contexto;
};

// "Relatório de Código de Barra": the product rows with their barcodes, of
// one company or of all, and their report in the shared preview.
class TFrmRelProd : public QDialog
{
public:
    explicit TFrmRelProd(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QComboBox *cbemp = nullptr;
    QLabel *lbemp = nullptr, *quant = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloPaginado *modelo = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton3 = nullptr, *SpeedButton2 = nullptr;

    void Consultar();
    void Imprimir();

protected:
    void showEvent(QShowEvent *event) override;

private:
    shell::IContextoDoMenu &m_contexto;
    QString m_endereco;
    qint64 m_quantidade = 0;
    bool m_aberta = false;
};

} // namespace vx::stock
