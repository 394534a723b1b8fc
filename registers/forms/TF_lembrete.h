#pragma once

#include "core/shell/LembretesEmAtraso.h"
#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "L E M B R E T E": the overdue calls and contacts one at a time, with a
// navigator while there are two or more. "Adiar" postpones the item shown,
// "Executar" hands it to a technician or salesperson. The clock is the
// context's, so what is due and when it comes back follow one clock.
class TF_lembrete final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_lembrete(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_lembrete() override;

    QWidget *DBNavigator1 = nullptr;
    QPushButton *Anterior = nullptr;
    QPushButton *Proximo = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLabel *LbMotivo = nullptr;
    QLabel *lbCliente = nullptr;
    QLabel *lbcontato = nullptr;
    QLabel *lbdata = nullptr;
    QLabel *lbhora = nullptr;
    QLabel *lbtecnico = nullptr;
    QLineEdit *mskFone = nullptr;
    QPushButton *btAdiar = nullptr;
    QPushButton *btExecutar = nullptr;
    QWidget *Panel2 = nullptr;
    QListWidget *lbOperador = nullptr;
    int cod = 0;
    int emp = 0;
    QString fone;

    // The rows to show; the first one is shown.
    void Carregar(const QList<shell::LembreteEmAtraso> &linhas);
    int Atual() const { return m_atual; }
    void Mostrar(int linha);
    void AdiarClick();
    void ExecutarClick();
    void OperadorClick(const QString &nome);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    const shell::LembreteEmAtraso *atual() const;

    shell::IContextoDoMenu &m_contexto;
    QList<shell::LembreteEmAtraso> m_linhas;
    int m_atual = -1;
};

} // namespace vx::registers
