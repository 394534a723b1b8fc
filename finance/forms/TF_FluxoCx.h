#pragma once

#include "core/util/QtForward.h"
#include "finance/payables/LivroCaixaDoDia.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// ".:: Mnt Caixa": one cash-book entry, new (Tag 0) or the cash book's
// current one (Tag 1). "Salvar" checks it, asks "Confirma os Dados?" and
// writes it through the cash book's rules.
class TF_FluxoCx final : public QDialog
{
    Q_OBJECT
public:
    TF_FluxoCx(shell::IContextoDoMenu &contexto, LivroCaixaDoDia &livro, int tag, qint64 nrlan,
               const LancamentoNoCaixa &lancamento, QWidget *parent = nullptr);
    ~TF_FluxoCx() override;

    QLineEdit *DBEdit4; // Empresa
    QLineEdit *DBEdit2; // Data
    QLineEdit *DBEdit3; // Documento
    QLineEdit *DBEdit1; // Conta
    QLineEdit *DBEdit5; // Histórico
    QLineEdit *DBEdit7; // Valor
    QLineEdit *DBEdit8; // Status
    QComboBox *DBLookupComboBox2; // Portador
    QComboBox *DBLookupComboBox1; // Tipo
    QCheckBox *DBCheckBox1;       // Transferência
    QLabel *st_conta;
    QPushButton *BitBtn3, *BitBtn4, *SpeedButton1;

    void DBEdit1Exit();
    void DBEdit4Exit();
    void BitBtn3Click(); // Salvar
    bool gravado() const { return m_gravado; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString descricaoDaConta(const QString &codigo);
    bool empresaExiste(int cdemp);

    shell::IContextoDoMenu &m_contexto;
    LivroCaixaDoDia &m_livro;
    int m_tag;
    qint64 m_nrlan;
    bool m_gravado = false;
    Currency m_valorCarregado;
    QString m_valorMostrado;
    // Answers kept for the life of the form, empty ones too: leaving a box
    // again with a value already seen asks the database nothing.
    QHash<QString, QString> m_contas;
    QHash<int, bool> m_empresas;
};

} // namespace vx::finance::forms
