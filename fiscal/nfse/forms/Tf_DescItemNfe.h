#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

#include <functional>

namespace vx::nfse {

// The additional text of one invoice item. The screen that opens it gives
// the item's keys, presets the memo and says what "SALVAR" does with a text
// that changed; an unchanged text writes nothing.
class Tf_DescItemNfe final : public QDialog
{
public:
    Tf_DescItemNfe(int cditem, int cdemp, int seq, int numnf, QWidget *parent = nullptr);

    // Runs when "SALVAR" is pressed on a changed text; returns whether the
    // text was kept (the dialog then closes). Its failure is the caller's to show.
    std::function<bool(const QString &texto)> aoSalvar;

    // The memo preset and the caption; "changed" is measured against this text.
    void Preparar(const QString &texto, const QString &titulo);
    // 1: a service-invoice line, whose two stored texts hold 500 characters
    // together; 0: an NF-e line (1000). The memo takes no more than that and
    // its counter shows how many are left.
    void setTag(int tag);
    int Tag() const { return m_tag; }
    int limite() const;
    void btnSalvarClick();
    bool alterado() const;

    const int cditem, cdemp, seq, numnf;
    QPlainTextEdit *Memo1;
    QPushButton *btnSalvar, *btnCancelar, *btnLimpar;
    QLabel *lbContador;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void limitar();
    QString m_inicial;
    int m_tag = 0;
};

} // namespace vx::nfse
