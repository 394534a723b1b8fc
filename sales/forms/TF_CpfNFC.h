#pragma once

#include "core/util/QtForward.h"

#include <QDialog>
#include <QString>

namespace vx::sales {

// "Informe o CPF para a impressão do NFC-e" (band "CPF na nota?"): the
// buyer's CPF or CNPJ for the NFC-e, typed in a box masked for the kind
// chosen with "CPF" (F1) or "CNPJ" (F2). Enter or "OK" gives the digits
// typed; Esc leaves with `TeclouEsc` set and the fourteen zeros.
class TF_CpfNFC : public QDialog
{
    Q_OBJECT
public:
    explicit TF_CpfNFC(QWidget *parent = nullptr);

    // Shows the dialog modally and gives back `FCPF_CNPJ`.
    QString execute();

    // The answer: the digits typed without the mask's literals (a blank
    // inside an incomplete entry stays a space, trailing blanks go), or
    // "00000000000000" until something is confirmed.
    QString FCPF_CNPJ;
    bool TeclouEsc = false;

    QLineEdit *Maskedit1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;   // "CPF"
    QRadioButton *RadioButton2 = nullptr;   // "CNPJ"
    QPushButton *Button1 = nullptr;         // "OK"

    static const QString MascaraDoCpf;
    static const QString MascaraDoCnpj;
    // What a box masked with `mascara` (its characters before ";") holds,
    // read from the text it shows (`mostrado`, blanks as "_"): the typed
    // characters only, a blank as a space, trailing blanks dropped.
    static QString TextoSemALiteral(const QString &mostrado, const QString &mascara);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // The mask of the kind checked, the answer back to the zeros, the focus
    // to the box.
    void aplicarMascara();
    void confirmar();
};

} // namespace vx::sales
