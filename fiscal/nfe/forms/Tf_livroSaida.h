#pragma once

#include "core/util/QtForward.h"

#include <QWidget>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::nfe {

// "Notas Fiscais de Saída": lines of the output invoices book typed one by
// one for a competence month; each "Salvar" writes its line and starts a
// blank one.
class Tf_livroSaida : public QWidget
{
    Q_OBJECT

public:
    explicit Tf_livroSaida(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_livroSaida() override;

    // "Salvar"; true when the line was written.
    bool BitBtn1Click();
    void DBEdit5Exit();
    void SpeedButton1Click();
    // "Excluir": the line saved last, after a confirmation.
    void BitBtn3Click();
    // The key of the last line written.
    qlonglong UltimaLinha() const { return m_ultima; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montar();
    void novaLinha();

    shell::IContextoDoMenu &m_contexto;
    qlonglong m_ultima = 0;
    QString m_notasDaUltima;

public:
    QComboBox *mes = nullptr;
    QSpinBox *ano = nullptr;
    QLineEdit *DBEdit1 = nullptr;  // "Nota inicial"
    QLineEdit *DBEdit2 = nullptr;  // "Nota final"
    QLineEdit *DBEdit3 = nullptr;  // "Série"
    QLineEdit *DBEdit4 = nullptr;  // "Tipo Doc."
    QLineEdit *DBEdit5 = nullptr;  // "CFOP"
    QLineEdit *edtEmissao = nullptr, *edtSaida = nullptr, *edtUF = nullptr;
    QLineEdit *edtVcont = nullptr, *edtBcalc = nullptr, *edtAliq = nullptr, *edtIcms = nullptr, *edtBcsubs = nullptr,
              *edtIcmsubs = nullptr, *edtIsentas = nullptr, *edtOutros = nullptr;
    QLabel *lblCfop = nullptr;
    QPushButton *SpeedButton1 = nullptr, *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;
};

} // namespace vx::nfe
