// The calculator as a web developer would write it, in JavaScript doubles: the yardstick the page
// built from the program is timed against. Not the program: its digits are the doubles', not the
// extended precision's, and it reads numbers as JavaScript does.
'use strict';

const separator =
  new Intl.NumberFormat().formatToParts(1.5).find((part) => part.type === 'decimal')?.value ?? '.';

function real(text) {
  const value = Number(text.trim().replace(separator, '.'));
  if (text.trim() === '' || !Number.isFinite(value)) {
    throw new Error(`'${text}' is not a valid floating point value.`);
  }
  return value;
}

function integer(text) {
  if (!/^[+-]?\d+$/.test(text)) throw new Error(`'${text}' is not a valid integer value.`);
  return Number(text);
}

function shown(value) {
  return String(Number(value.toPrecision(15))).replace('.', separator).replace(/e\+?/, 'E');
}

function message(text) {
  const box = document.createElement('dialog');
  box.className = 'box';
  const body = document.createElement('div');
  body.className = 'body';
  body.textContent = text;
  const ok = document.createElement('button');
  ok.className = 'button';
  ok.textContent = 'OK';
  ok.addEventListener('click', () => box.close());
  box.addEventListener('close', () => box.remove());
  box.append(body, ok);
  document.body.append(box);
  box.showModal();
}

const box = (n) => document.getElementById(`Edit${n}`);

document.getElementById('Button1').addEventListener('click', () => {
  const texts = [1, 2, 3, 4].map((n) => box(n).value);
  if (texts.some((text) => text === '')) {
    message('Ошибка. Заполните начальные данные');
    return;
  }
  try {
    const [price, people] = [real(texts[0]), real(texts[1])];
    const [variable, fixed] = [integer(texts[2]), integer(texts[3])];
    const revenue = price * people;
    const marginal = revenue - variable;
    const profit = marginal - fixed;
    const figures = [revenue, marginal, profit, fixed / (marginal / revenue), revenue - profit,
      fixed / (price - variable)];
    figures.forEach((figure, i) => { box(5 + i).value = shown(figure); });
  } catch (error) {
    message(error.message);
  }
});
