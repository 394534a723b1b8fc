#pragma once

#include "core/shell/LembretesEmAtraso.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vx::app::forms {

// The reminder window: the overdue calls and contacts one at a time, with
// a navigator while there are two or more. The agenda's own screens (of the
// auxiliary registers) take it over when they land; until then it only
// shows.
class TF_lembrete final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_lembrete(QWidget *parent = nullptr);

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
    QWidget *Panel2 = nullptr;
    int cod = 0;
    int emp = 0;
    QString fone;

    // The rows to show; the first one is shown.
    void Carregar(const QList<shell::LembreteEmAtraso> &linhas);
    int Atual() const { return m_atual; }
    void Mostrar(int linha);

private:
    QList<shell::LembreteEmAtraso> m_linhas;
    int m_atual = -1;
};

} // namespace vx::app::forms
