#pragma once

#include "core/util/QtForward.h"
#include "finance/receivables/Cheques.h"

#include <QDialog>

#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// ".:: Substituição de Cheques": a customer's open or returned cheques
// replaced by new ones (one by several, or several by one), in one
// transaction; the new cheques start open in the portfolio.
class TF_ChequesTroca final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ChequesTroca(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QStackedWidget *Notebook1;
    QLineEdit *Edit1;
    QLabel *Label2;
    QListWidget *CheckListBox1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *SpeedButton1;
    QLineEdit *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9, *DBEdit10, *DBEdit11,
        *DBEdit12, *DBEdit13, *DBEdit14, *DBEdit15, *DBEdit16;
    QTableWidget *novos;

    void Edit1Exit();
    void BitBtn1Click();  // >>
    void BitBtn2Click();  // +
    void BitBtn4Click();  // Concluir

private:
    // The cheque being typed, checked; nothing when its boxes are empty.
    std::optional<ChequeRecebido> atual() const;
    void mostrarNovo(const ChequeRecebido &c);
    void limparNovo(bool comNome);

    shell::IContextoDoMenu &m_contexto;
    QList<int> cods;
    QList<ChequeRecebido> m_novos;
    QList<int> m_marcados;
};

} // namespace vx::finance::forms
